#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/bau/Befund.h"

namespace orvane::modell {

// The findings report of one security order.
struct BefundMeldung {
    Liste<Befund> Befunde{};
    // The checkout's head; sent only with 7 to 64 characters.
    std::optional<std::string> Commit{};

    ORVANE_DATENSATZ(BefundMeldung, Befunde, Commit)
};

}  // namespace orvane::modell
