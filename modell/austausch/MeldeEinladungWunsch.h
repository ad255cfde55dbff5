#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/bau/Bauerlaubnis.h"

namespace orvane::modell {

// The request to create a reporter invitation.
struct MeldeEinladungWunsch {
    std::string Name{};
    // The project of the future key.
    std::string Projekt{};
    // How long the invitation stays valid.
    plattform::Dauer Gueltig{};
    bool Melden = true;
    std::optional<Bauerlaubnis> Bauen{};

    ORVANE_DATENSATZ(MeldeEinladungWunsch, Name, Projekt, Gueltig, Melden, Bauen)
};

}  // namespace orvane::modell
