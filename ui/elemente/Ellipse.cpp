/*
 * Builds the outline of an ellipse inside the rectangle from Flaeche and returns null as soon as a
 * value is not finite.
 */
#include "ui/elemente/Ellipse.h"

#include <cmath>

namespace orvane::ui {

Ellipse::Ellipse() {
    // Metadata belongs to the class, so the first ellipse overrides it once for all.
    static const bool einmal = [] {
        StretchProperty()->OverrideMetadata(&Ellipse::Klasse(), ui::Stretch::Fill);
        return true;
    }();
    (void)einmal;
}

std::shared_ptr<PathGeometry> Ellipse::BaueGerendert(double w, double h, double t) {
    const auto r = Flaeche(w, h, t);
    if (!r) return nullptr;
    const double rx = r->Width / 2, ry = r->Height / 2, cx = r->X + rx, cy = r->Y + ry;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rx) || !std::isfinite(ry)) return nullptr;
    auto g = PathGeometry::Ellipse(cx, cy, rx, ry);
    const Rect& b = g->Grenzen();
    // Bounds come from further arithmetic and can overflow although centre and radii are finite.
    if (!std::isfinite(b.X) || !std::isfinite(b.Y) || !std::isfinite(b.Width) || !std::isfinite(b.Height))
        return nullptr;
    return g;
}

}  // namespace orvane::ui
