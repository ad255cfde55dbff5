#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::kunde {

// The result of checking a computer's published keys against the trust list.
struct Vertrauenslage {
    // The published fingerprint is the pinned one (also for a computer pinned by this check).
    bool Gleich = false;
    // The pin is confirmed; false when the keys changed or the computer was just pinned.
    bool Bestaetigt = false;
    // The fingerprint of the keys now published.
    std::string Fingerabdruck{};
    // The warning when the keys changed.
    std::optional<std::string> Fehler{};

    ORVANE_DATENSATZ(Vertrauenslage, Gleich, Bestaetigt, Fingerabdruck, Fehler)
};

}  // namespace orvane::kunde
