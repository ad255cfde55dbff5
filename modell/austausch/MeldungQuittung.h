#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/MeldungStand.h"

namespace orvane::modell {

// The receipt for a filed report.
struct MeldungQuittung {
    std::int64_t Nr = 0;
    MeldungStand Stand{};
    // One sentence for the reporter.
    std::string Satz{};

    ORVANE_DATENSATZ(MeldungQuittung, Nr, Stand, Satz)
};

}  // namespace orvane::modell
