/*
 * Computes the smallest rectangle around two others, letting an empty operand give way to the
 * other one.
 */
#include "ui/grafik/Rect.h"

#include <cmath>

namespace orvane::ui {

double MinNaN(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::nan("");
    return a < b ? a : b;
}

double MaxNaN(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::nan("");
    return a > b ? a : b;
}

Rect Rect::Union(const Rect& other) const {
    if (IsEmpty()) return other;
    if (!(other.Width > 0 && other.Height > 0)) return *this;
    double left = MinNaN(X, other.X);
    double top = MinNaN(Y, other.Y);
    // Far edges are compared, then turned back into sizes: X 0 and X 5, both 10 wide, span 0 to
    // 15.
    double right = MaxNaN(X + Width, other.X + other.Width);
    double bottom = MaxNaN(Y + Height, other.Y + other.Height);
    return Rect{left, top, right - left, bottom - top};
}

}  // namespace orvane::ui
