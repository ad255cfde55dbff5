#include "ui/controls/TickBar.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/Ausrichtung.h"
#include "ui/grafik/DrawingContext.h"

namespace orvane::ui {

namespace {
template <class T>
void neuZeichnen(OrvaneObject& o, const T&, const T&) {
    static_cast<Visual&>(o).InvalidateVisual();
}
PropertyMetadata<double> Zahl(double standard, bool nichtNegativ) {
    return {.Geaendert = &neuZeichnen<double>,
            .Pruefung = nichtNegativ ? [](const double& w) { return std::isfinite(w) && w >= 0; }
                                     : [](const double& w) { return std::isfinite(w); },
            .Standardwert = standard};
}
}  // namespace

TickBar::TickBar() {
    static const bool einmal = [] {
        MinimumProperty();
        MaximumProperty();
        TickFrequencyProperty();
        ReservedSpaceProperty();
        OrientationProperty();
        IsDirectionReversedProperty();
        FillProperty();
        return true;
    }();
    (void)einmal;
}

const OrvanePropertyVon<double>* TickBar::MinimumProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<TickBar>("Minimum", Zahl(0, false));
    return p;
}
const OrvanePropertyVon<double>* TickBar::MaximumProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<TickBar>("Maximum", Zahl(1, false));
    return p;
}
const OrvanePropertyVon<double>* TickBar::TickFrequencyProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<TickBar>("TickFrequency", Zahl(1, true));
    return p;
}
const OrvanePropertyVon<double>* TickBar::ReservedSpaceProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<TickBar>("ReservedSpace", Zahl(0, true));
    return p;
}
const OrvanePropertyVon<Orientation>* TickBar::OrientationProperty() {
    static const auto* p = OrvanePropertyVon<ui::Orientation>::Register<TickBar>("Orientation", [] {
        auto m = Ausrichtung(ui::Orientation::Horizontal);
        m.Geaendert = &neuZeichnen<ui::Orientation>;
        return m;
    }());
    return p;
}
const OrvanePropertyVon<bool>* TickBar::IsDirectionReversedProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<TickBar>("IsDirectionReversed", {.Geaendert = &neuZeichnen<bool>});
    return p;
}
const OrvanePropertyVon<std::shared_ptr<Brush>>* TickBar::FillProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<TickBar>(
        "Fill", {.Geaendert = &neuZeichnen<std::shared_ptr<Brush>>});
    return p;
}

void TickBar::OnRender(DrawingContext& dc) {
    const auto fill = GetValue(FillProperty());
    const double frequenz = GetValue(TickFrequencyProperty());
    const double minimum = GetValue(MinimumProperty());
    const double bereich = GetValue(MaximumProperty()) - minimum;
    if (!fill || frequenz <= 0 || !(bereich > 0)) return;
    const double anzahl = std::floor(bereich / frequenz + 1e-9);
    if (!(anzahl + 1 <= HoechstStriche)) return;
    const bool senkrecht = GetValue(OrientationProperty()) == ui::Orientation::Vertical;
    const bool umgekehrt = GetValue(IsDirectionReversedProperty());
    const Groesse g = RenderSize();
    const double laenge = senkrecht ? g.Height : g.Width, quer = senkrecht ? g.Width : g.Height;
    const double rand = std::min(GetValue(ReservedSpaceProperty()), laenge) / 2;
    for (int i = 0; i <= static_cast<int>(anzahl); ++i) {
        const double f = i * frequenz / bereich;
        const double p = rand + (laenge - 2 * rand) * (umgekehrt ? 1 - f : f) - 0.5;
        if (senkrecht) dc.DrawRectangle(fill, nullptr, 0, p, quer, 1);
        else dc.DrawRectangle(fill, nullptr, p, 0, 1, quer);
    }
}

}  // namespace orvane::ui
