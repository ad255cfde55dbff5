/*
 * Forwards outline calls to a path builder, with `offen_` deciding whether segments count: MoveTo
 * closes the figure before it, and after Baue segments are dropped again until the next MoveTo.
 */
#include "ui/text/UmrissSammler.h"

namespace orvane::ui {

void UmrissSammler::MoveTo(double x, double y) {
    if (offen_) pfad_.Close();
    pfad_.MoveTo(x, y);
    offen_ = true;
    hatInhalt_ = true;
}

void UmrissSammler::LineTo(double x, double y) {
    if (offen_) pfad_.LineTo(x, y);
}

void UmrissSammler::QuadTo(double cx, double cy, double x, double y) {
    if (offen_) pfad_.QuadraticTo(cx, cy, x, y);
}

void UmrissSammler::CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    if (offen_) pfad_.CubicTo(c1x, c1y, c2x, c2y, x, y);
}

std::shared_ptr<PathGeometry> UmrissSammler::Baue() {
    if (offen_) pfad_.Close();
    offen_ = false;
    return pfad_.Build(FillRule::Nonzero);
}

}  // namespace orvane::ui
