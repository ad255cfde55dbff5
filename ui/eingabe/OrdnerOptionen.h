#pragma once

// What a caller asks of the host's folder picker. Every host first reduces the options to safe
// values with `Geprueft`: a title of at most 256 UTF-16 units and a start folder that is an
// absolute, normalised path or none.

#include <optional>
#include <string>

#include "plattform/Datensatz.h"

namespace orvane::ui {

struct OrdnerOptionen {
    std::optional<std::string> Titel{};
    bool Mehrfach = false;
    std::optional<std::string> Startpfad{};

    static constexpr std::size_t TitelLaenge = 256;

    // Never throws.
    OrdnerOptionen Geprueft() const;

    ORVANE_DATENSATZ(OrdnerOptionen, Titel, Mehrfach, Startpfad)
};

}  // namespace orvane::ui
