/*
 * Checks and sorts gradient stops and works out the colour at a position. ColorAt relies on what
 * the constructor ensures: at least one stop, finite offsets and ascending order.
 */
#include "ui/grafik/Brush.h"

#include "ui/grafik/Gitterindex.h"
#include "ui/grafik/Verlaufstabelle.h"

#include <algorithm>
#include <cmath>

#include "plattform/Fehler.h"

namespace orvane::ui {

GradientBrush::GradientBrush(std::vector<GradientStop> stops) {
    if (stops.empty()) throw plattform::ArgumentFehler("Ein Verlauf braucht mindestens einen Farbstopp.", "stops");
    for (const auto& s : stops)
        if (!std::isfinite(s.Offset))
            throw plattform::ArgumentFehler("Die Position eines Farbstopps muss endlich sein.", "stops");
    // Stability keeps equal offsets in the caller's order, which decides the colour on either side
    // of a hard edge.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const GradientStop& a, const GradientStop& b) { return a.Offset < b.Offset; });
    stops_ = std::move(stops);
}

GradientBrush::~GradientBrush() = default;

MeshGradientBrush::~MeshGradientBrush() = default;

Color GradientBrush::ColorAt(double t) const {
    const auto& s = stops_;
    // The negated test sends NaN to the first colour as well.
    if (!(t > s.front().Offset)) return s.front().Color;
    if (t >= s.back().Offset) return s.back().Color;
    // Finds the last stop at or before t. With offsets 0, 0.5, 0.5, 1 and t = 0.5, i ends at 2, so
    // the divisor below is 0.5 and not the zero distance of the equal pair.
    std::size_t i = 0;
    while (i + 1 < s.size() && !(t < s[i + 1].Offset)) ++i;
    const auto& a = s[i];
    const auto& b = s[i + 1];
    double f = (t - a.Offset) / (b.Offset - a.Offset);
    auto kanal = [f](std::uint8_t x, std::uint8_t y) {
        double c = std::nearbyint(x + (y - x) * f);  // default rounding mode: ties to even
        return static_cast<std::uint8_t>(std::clamp(c, 0.0, 255.0));
    };
    return Color{kanal(a.Color.A, b.Color.A), kanal(a.Color.R, b.Color.R), kanal(a.Color.G, b.Color.G),
                 kanal(a.Color.B, b.Color.B)};
}

}  // namespace orvane::ui
