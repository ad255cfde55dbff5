#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The ticket distributor's adjustable settings.
struct Verteilerregeln {
    // The setting "ausfaelle": a count of failures.
    std::int32_t Ausfaelle = 0;
    // Minimum effort level per area ("mindestaufwand.<Bereich>").
    Tabelle<std::string> Mindestaufwand{};
    // Blocked agents per area ("sperre.<Bereich>.<ki>").
    Liste<std::string> Sperren{};

    ORVANE_DATENSATZ(Verteilerregeln, Ausfaelle, Mindestaufwand, Sperren)
};

}  // namespace orvane::modell
