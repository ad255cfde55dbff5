#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/Meilensteinkarte.h"
#include "modell/arbeit/Planbild.h"

namespace orvane::modell {

// The roadmap view of one area, prepared by the central service: one card per stage.
struct Roadmapbild {
    std::string Projekt{};
    // The area shown.
    std::optional<std::string> Bereich{};
    // All areas of the project.
    Liste<std::string> Bereiche{};
    // The caller may change the roadmap.
    bool Schreiben = false;
    Liste<Meilensteinkarte> Etappen{};
    std::optional<Planbild> Plan{};
    // Reviews are switched off.
    bool ReviewAus = false;

    ORVANE_DATENSATZ(Roadmapbild, Projekt, Bereich, Bereiche, Schreiben, Etappen, Plan, ReviewAus)
};

}  // namespace orvane::modell
