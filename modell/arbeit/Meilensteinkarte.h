#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/Roadmapzeile.h"

namespace orvane::modell {

// One stage or milestone of the roadmap view.
struct Meilensteinkarte {
    // As in Aufgabe.Etappe.
    std::string Etappe{};
    // Tasks of the stage that are done.
    std::int32_t Fertig = 0;
    std::int32_t Gesamt = 0;
    Liste<Roadmapzeile> Zeilen{};
    // The stage can be decomposed into tickets.
    bool Zerlegbar = false;
    // The display title.
    std::optional<std::string> Titel{};

    ORVANE_DATENSATZ(Meilensteinkarte, Etappe, Fertig, Gesamt, Zeilen, Zerlegbar, Titel)
};

}  // namespace orvane::modell
