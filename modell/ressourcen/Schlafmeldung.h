#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The helper's report that its computer went to sleep or woke.
struct Schlafmeldung {
    std::string Rechner{};
    // False: it woke.
    bool Schlaeft = false;
    // How long it slept, in whole seconds, when known.
    std::optional<std::int32_t> GeschlafenSekunden{};

    ORVANE_DATENSATZ(Schlafmeldung, Rechner, Schlaeft, GeschlafenSekunden)
};

}  // namespace orvane::modell
