#pragma once

#include <cmath>
#include <limits>

namespace orvane::ui {

// Layout arithmetic saturates: an infinite or NaN result becomes the largest finite double.
inline double Saettige(double w) { return std::isfinite(w) ? w : std::numeric_limits<double>::max(); }
inline double SPlus(double a, double b) { return Saettige(a + b); }
inline double SMal(double a, double b) { return Saettige(a * b); }

}  // namespace orvane::ui
