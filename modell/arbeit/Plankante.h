#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One edge of the plan view, between two stage identifiers; Art as the service names it.
struct Plankante {
    std::string Von{};
    std::string Nach{};
    std::string Art{};

    ORVANE_DATENSATZ(Plankante, Von, Nach, Art)
};

}  // namespace orvane::modell
