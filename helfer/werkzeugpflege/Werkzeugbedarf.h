#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::helfer {

// One tool version that a repository's version file asks for.
struct Werkzeugbedarf {
    // A catalogue entry's name.
    std::string Werkzeug{};
    std::string Verlangt{};
    // Only for a "global.json" request.
    std::optional<std::string> RollForward{};

    ORVANE_DATENSATZ(Werkzeugbedarf, Werkzeug, Verlangt, RollForward)
};

}  // namespace orvane::helfer
