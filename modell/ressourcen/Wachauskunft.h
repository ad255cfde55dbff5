#pragma once

#include <cstdint>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The central service's answer how long a computer must stay awake.
struct Wachauskunft {
    // Seconds still to stay awake; the sleep watch treats values below 0 as 0.
    std::int32_t Sekunden = 0;

    ORVANE_DATENSATZ(Wachauskunft, Sekunden)
};

}  // namespace orvane::modell
