/*
 * Holds four side widths and sums opposite ones: Left 3 and Right 4 give a Waagrecht of 7. One NaN
 * or infinite side makes IstEndlich false.
 */
#pragma once

#include <cmath>

#include "plattform/Datensatz.h"

namespace orvane::ui {

struct Thickness {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;

    double Waagrecht() const { return Left + Right; }
    double Senkrecht() const { return Top + Bottom; }
    // Negative sides are allowed.
    bool IstEndlich() const {
        return std::isfinite(Left) && std::isfinite(Top) && std::isfinite(Right) && std::isfinite(Bottom);
    }
    ORVANE_DATENSATZ(Thickness, Left, Top, Right, Bottom)
    ORVANE_BERECHNET(Waagrecht(), Senkrecht(), IstEndlich())
};

}  // namespace orvane::ui
