#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// An agent's quota as its own status page shows it, reported by agents and the operator.
struct KontingentAuskunft {
    std::string Ki{};
    // Used part of the week in percent (33 for a third).
    double ProzentWoche = 0;
    // When the week resets.
    plattform::DatumZeit Ruecksetzung{};
    // When the status was read.
    plattform::DatumZeit Zeit{};

    ORVANE_DATENSATZ(KontingentAuskunft, Ki, ProzentWoche, Ruecksetzung, Zeit)
};

}  // namespace orvane::modell
