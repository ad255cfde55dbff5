#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// The central service's record of a computer's last sleep report.
struct Schlafzeile {
    std::string Rechner{};
    bool Schlaeft = false;
    // When that state began: the time of the report.
    plattform::DatumZeit Seit{};
    // Slept time of the last wake report.
    std::optional<std::int32_t> GeschlafenSekunden{};

    ORVANE_DATENSATZ(Schlafzeile, Rechner, Schlaeft, Seit, GeschlafenSekunden)
};

}  // namespace orvane::modell
