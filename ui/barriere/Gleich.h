#pragma once

#include <cmath>

#include "ui/grafik/Rect.h"

namespace orvane::ui {

// Snapshot comparison of numbers: two NaNs are equal, so an unchanged NaN raises no event.
inline bool Gleich(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
inline bool Gleich(const Rect& a, const Rect& b) {
    return Gleich(a.X, b.X) && Gleich(a.Y, b.Y) && Gleich(a.Width, b.Width) && Gleich(a.Height, b.Height);
}

}  // namespace orvane::ui
