/*
 * Draws a rounded bar from two properties, both of which only trigger a redraw when they change.
 * The direction is worked out anew at each rendering, so nothing about the slider is stored here.
 */
#include "ui/controls/Schiene.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/Slider.h"
#include "ui/grafik/DrawingContext.h"

namespace orvane::ui {

namespace {
// Upper limit on the ancestors visited per rendering; a slider further up is not found.
constexpr int Suchtiefe = 32;
}

Schiene::Schiene() {
    FuellungProperty();
    DickeProperty();
}

const OrvanePropertyVon<std::shared_ptr<Brush>>* Schiene::FuellungProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<Schiene>(
        "Fuellung", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<Brush>&, const std::shared_ptr<Brush>&) {
            static_cast<Visual&>(o).InvalidateVisual();
        }});
    return p;
}

const OrvanePropertyVon<double>* Schiene::DickeProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<Schiene>(
        "Dicke", {.Geaendert = [](OrvaneObject& o, const double&, const double&) { static_cast<Visual&>(o).InvalidateVisual(); },
                  .Pruefung = [](const double& w) { return std::isfinite(w) && w >= 0; },
                  .Standardwert = 4});
    return p;
}

// Without a brush, an area or a thickness nothing is drawn.
void Schiene::OnRender(DrawingContext& dc) {
    const auto fuellung = GetValue(FuellungProperty());
    const Groesse g = RenderSize();
    const double dicke = GetValue(DickeProperty());
    if (!fuellung || g.Width <= 0 || g.Height <= 0 || dicke <= 0) return;
    // Starting guess from the shape, with a square counting as horizontal; a slider among the
    // ancestors overrides it.
    bool senkrecht = g.Height > g.Width;
    int n = 0;
    for (Visual* v = VisualParent(); v != nullptr && n < Suchtiefe; v = v->VisualParent(), ++n)
        if (auto* s = dynamic_cast<Slider*>(v)) {
            senkrecht = s->Orientation() == Orientation::Vertical;
            break;
        }
    // Half the thickness as radius makes the ends semicircles. A thickness of 4 in a width of 20
    // starts at x = 8.
    const double r = dicke / 2;
    if (senkrecht) dc.DrawRoundedRectangle(fuellung, nullptr, (g.Width - dicke) / 2, 0, std::min(dicke, g.Width), g.Height, r, r);
    else dc.DrawRoundedRectangle(fuellung, nullptr, 0, (g.Height - dicke) / 2, g.Width, std::min(dicke, g.Height), r, r);
}

}  // namespace orvane::ui
