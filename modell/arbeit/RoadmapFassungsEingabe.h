#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The input of a roadmap-release order (build-order kind "roadmap-fassung").
struct RoadmapFassungsEingabe {
    // The release's tag is formed from it.
    std::string Produkt{};
    // As accepted by Versionsregeln::Teile.
    std::string Nummer{};
    // The release's git state (commit, tag or branch); null when not given.
    std::optional<std::string> Commit{};

    ORVANE_DATENSATZ(RoadmapFassungsEingabe, Produkt, Nummer, Commit)
};

}  // namespace orvane::modell
