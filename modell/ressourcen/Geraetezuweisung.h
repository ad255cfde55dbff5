#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One tool version assigned to a computer. Travels between the central service and its clients.
struct Geraetezuweisung {
    std::string Werkzeug{};
    // "neueste", a version or a version prefix.
    std::string Fassung{};

    ORVANE_DATENSATZ(Geraetezuweisung, Werkzeug, Fassung)
};

}  // namespace orvane::modell
