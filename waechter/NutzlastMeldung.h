#pragma once

#include <optional>

#include "modell/Datensatz.h"

namespace orvane::waechter {

// The supervised program's answer to the state probe.
struct NutzlastMeldung {
    // Whether it reaches the central service; none when it does not say.
    std::optional<bool> QuelleErreicht{};
    // Busy with work that a switch would interrupt.
    bool Beschaeftigt = false;

    ORVANE_DATENSATZ(NutzlastMeldung, QuelleErreicht, Beschaeftigt)
};

}  // namespace orvane::waechter
