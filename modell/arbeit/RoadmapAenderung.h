#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// A change of one roadmap task in the shared model; carried in the JSON context only.
struct RoadmapAenderung {
    std::string Projekt{};
    std::string Bereich{};
    // The kind of change.
    std::string Art{};
    std::optional<std::string> Kennung{};
    std::optional<std::string> Etappe{};
    std::optional<std::string> Titel{};
    // The state word.
    std::optional<std::string> Stand{};

    ORVANE_DATENSATZ(RoadmapAenderung, Projekt, Bereich, Art, Kennung, Etappe, Titel, Stand)
};

}  // namespace orvane::modell
