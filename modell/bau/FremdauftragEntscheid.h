#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The decision on a foreign order.
struct FremdauftragEntscheid {
    std::string Art{};

    ORVANE_DATENSATZ(FremdauftragEntscheid, Art)
};

}  // namespace orvane::modell
