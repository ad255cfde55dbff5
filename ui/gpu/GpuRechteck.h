#pragma once
#include <cmath>

#include "plattform/Datensatz.h"

namespace orvane::ui::gpu {

// A rectangle in pixels; a field that is NaN or infinite makes it empty.
struct GpuRechteck {
    float X = 0;
    float Y = 0;
    float Breite = 0;
    float Hoehe = 0;

    bool IstLeer() const {
        return !(Breite > 0 && Hoehe > 0 && std::isfinite(X) && std::isfinite(Y) && std::isfinite(Breite) &&
                 std::isfinite(Hoehe));
    }

    ORVANE_DATENSATZ(GpuRechteck, X, Y, Breite, Hoehe)
    ORVANE_BERECHNET(IstLeer())
};

}  // namespace orvane::ui::gpu
