#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// The probation of the active release: since when, and how many crashes it has counted.
struct Probe {
    std::string Fassung{};
    plattform::DatumZeit Seit{};
    std::int32_t Abstuerze = 0;

    ORVANE_DATENSATZ(Probe, Fassung, Seit, Abstuerze)
};

}  // namespace orvane::modell
