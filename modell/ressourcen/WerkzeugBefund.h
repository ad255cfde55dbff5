#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// A developer tool that a computer's scan found.
struct WerkzeugBefund {
    std::string Name{};
    std::string Anzeige{};
    // The version found; null when none could be read.
    std::optional<std::string> Fassung{};

    ORVANE_DATENSATZ(WerkzeugBefund, Name, Anzeige, Fassung)
};

}  // namespace orvane::modell
