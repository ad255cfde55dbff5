#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One installed version of a tool.
struct WerkzeugFassung {
    std::string Fassung{};
    // Put in place by tool care's own installers (and so removable by tool orders).
    bool Steuerhof = false;
    // The program file, known for tool care's own installations.
    std::optional<std::string> Pfad{};
    // The version on the user's search path; null when not determined.
    std::optional<bool> Aktiv{};

    ORVANE_DATENSATZ(WerkzeugFassung, Fassung, Steuerhof, Pfad, Aktiv)
};

}  // namespace orvane::modell
