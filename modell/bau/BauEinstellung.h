#pragma once

#include <optional>

#include "modell/Datensatz.h"
#include "modell/bau/AutoBau.h"
#include "modell/bau/Bauerlaubnis.h"

namespace orvane::modell {

// The build permissions of an external reporter's key bundled into one setting.
struct BauEinstellung {
    // The key may report.
    bool Melden = false;
    // The key may build.
    bool Bauen = false;
    std::optional<AutoBau> Auto{};
    std::optional<Bauerlaubnis> Erlaubnis{};
    std::optional<bool> Signieren{};

    ORVANE_DATENSATZ(BauEinstellung, Melden, Bauen, Auto, Erlaubnis, Signieren)
};

}  // namespace orvane::modell
