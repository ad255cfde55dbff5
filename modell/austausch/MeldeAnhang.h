#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One attachment of a report as listed; its number is its zero-based position in the list.
struct MeldeAnhang {
    std::string Name{};
    std::string Art{};
    std::int64_t Bytes = 0;
    bool Beispiel = false;

    ORVANE_DATENSATZ(MeldeAnhang, Name, Art, Bytes, Beispiel)
};

}  // namespace orvane::modell
