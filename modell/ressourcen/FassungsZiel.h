#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// A target release for one computer, for all ("alle") or for external reporters ("fremde-pcs").
struct FassungsZiel {
    std::string Rechner{};
    std::string Fassung{};
    plattform::DatumZeit Gesetzt{};

    ORVANE_DATENSATZ(FassungsZiel, Rechner, Fassung, Gesetzt)
};

}  // namespace orvane::modell
