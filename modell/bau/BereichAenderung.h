#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The changes in one top-level folder of a repository.
struct BereichAenderung {
    std::string Bereich{};
    // Changed paths in the area.
    std::int32_t Anzahl = 0;

    ORVANE_DATENSATZ(BereichAenderung, Bereich, Anzahl)
};

}  // namespace orvane::modell
