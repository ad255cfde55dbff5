#pragma once

#include "plattform/Datensatz.h"

namespace orvane::schriften {

// A gradient stop: the offset as stored (not clamped) and the palette colour with the stop's
// alpha already applied.
struct ColorV1Stop {
    double Offset = 0;
    double R = 0;
    double G = 0;
    double B = 0;
    double A = 0;
    ORVANE_DATENSATZ(ColorV1Stop, Offset, R, G, B, A)
};

}  // namespace orvane::schriften
