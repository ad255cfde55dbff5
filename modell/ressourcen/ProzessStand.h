#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// Whether a watched program runs on this computer.
struct ProzessStand {
    // The name as Prozesswarten::Name normalised it.
    std::string Name{};
    bool Laeuft = false;

    ORVANE_DATENSATZ(ProzessStand, Name, Laeuft)
};

}  // namespace orvane::modell
