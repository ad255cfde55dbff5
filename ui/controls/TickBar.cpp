/*
 * Draws evenly spaced tick marks along one axis and builds such a bar for a range control's
 * template. `Baue` binds the bar's properties to those of the control, so a change there reaches
 * the bar, whose change callback asks for a redraw. `OnRender` reads the values afresh each time
 * and keeps no state between draws.
 */
#include "ui/controls/TickBar.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/Ausrichtung.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/elemente/DockPanel.h"
#include "ui/grafik/DrawingContext.h"

namespace orvane::ui {

namespace {
template <class T>
void neuZeichnen(OrvaneObject& o, const T&, const T&) {
    static_cast<Visual&>(o).InvalidateVisual();
}
// The metadata shared by the numeric properties: infinite and NaN values are refused, and negative
// ones too where `nichtNegativ` is set. `OnRender` relies on this for finite inputs.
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
    // Starts from the shared orientation metadata and sets this class's redraw callback in it
    // before registering.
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

// `reserviert` is set once as a fixed value; the remaining properties follow the control through
// bindings. The lambdas capture by value, since they run after this call has returned and must not
// refer to its locals or to `q`.
std::shared_ptr<TickBar> TickBar::Baue(VorlagenKontext& k, ui::TickPlacement seite, double reserviert, const Quellen& q) {
    const double frei = std::nan("");
    const auto* o = q.Orientation;
    auto senkrecht = [o](Control& c) { return c.GetValue(o) == ui::Orientation::Vertical; };
    auto t = std::make_shared<TickBar>();
    t->SetValue(ReservedSpaceProperty(), reserviert);
    k.Binde(t.get(), MinimumProperty(), q.Minimum);
    k.Binde(t.get(), MaximumProperty(), q.Maximum);
    k.Binde(t.get(), TickFrequencyProperty(), q.TickFrequency);
    k.Binde(t.get(), OrientationProperty(), o);
    k.Binde<bool>(t.get(), IsDirectionReversedProperty(), q.Umgekehrt, nullptr, o, q.IsDirectionReversed);
    k.Binde<std::shared_ptr<Brush>>(t.get(), FillProperty(), q.Fill, nullptr, TextElement::ForegroundProperty());
    const auto* platz = q.TickPlacement;
    // A bar built for TopLeft shows at TopLeft and Both, and is collapsed at BottomRight and None.
    k.Binde<ui::Visibility>(t.get(), Visual::VisibilityProperty(), [seite, platz](Control& c) {
        const auto p = c.GetValue(platz);
        return p == seite || p == ui::TickPlacement::Both ? ui::Visibility::Visible : ui::Visibility::Collapsed;
    }, nullptr, platz);
    // The thickness is 4 across the bar's direction: a vertical bar gets width 4 and height NaN, a
    // horizontal one the reverse.
    k.Binde<double>(t.get(), FrameworkElement::WidthProperty(), [=](Control& c) { return senkrecht(c) ? 4 : frei; }, nullptr, o);
    k.Binde<double>(t.get(), FrameworkElement::HeightProperty(), [=](Control& c) { return senkrecht(c) ? frei : 4; }, nullptr, o);
    const bool vorn = seite == ui::TickPlacement::TopLeft;
    k.Binde<Dock>(t.get(), DockPanel::DockProperty(), [=](Control& c) {
        // The TopLeft bar docks at the top of a horizontal control and at the left of a vertical
        // one; the other bar takes the opposite edge.
        return senkrecht(c) ? (vorn ? Dock::Left : Dock::Right) : (vorn ? Dock::Top : Dock::Bottom);
    }, nullptr, o);
    return t;
}

void TickBar::OnRender(DrawingContext& dc) {
    const auto fill = GetValue(FillProperty());
    const double frequenz = GetValue(TickFrequencyProperty());
    const double minimum = GetValue(MinimumProperty());
    const double bereich = GetValue(MaximumProperty()) - minimum;
    // A frequency of 0 passes the property's check, so it is caught here before the division. A
    // maximum at or below the minimum draws nothing.
    if (!fill || frequenz <= 0 || !(bereich > 0)) return;
    // The small addition saves the last tick from rounding: 0.3 / 0.1 gives slightly less than 3
    // and would be floored to 2. A range of 10 at frequency 3 gives 3, so ticks stand at 0, 3, 6
    // and 9 and none at the maximum.
    const double anzahl = std::floor(bereich / frequenz + 1e-9);
    // Compared as a double before the cast below, so a huge or infinite count never reaches the
    // conversion to int.
    if (!(anzahl + 1 <= HoechstStriche)) return;
    const bool senkrecht = GetValue(OrientationProperty()) == ui::Orientation::Vertical;
    const bool umgekehrt = GetValue(IsDirectionReversedProperty());
    const Groesse g = RenderSize();
    const double laenge = senkrecht ? g.Height : g.Width, quer = senkrecht ? g.Width : g.Height;
    // Limited to the length, so that a reserve larger than the bar puts the ticks at its middle
    // instead of crossing the two ends over.
    const double rand = std::min(GetValue(ReservedSpaceProperty()), laenge) / 2;
    for (int i = 0; i <= static_cast<int>(anzahl); ++i) {
        const double f = i * frequenz / bereich;
        // With length 120, reserve 20 and f = 0.25 this is 10 + 100 * 0.25 - 0.5 = 34.5, a mark
        // one unit wide centred on 35. Reversed, f counts as 0.75 and the mark starts at 84.5.
        const double p = rand + (laenge - 2 * rand) * (umgekehrt ? 1 - f : f) - 0.5;
        if (senkrecht) dc.DrawRectangle(fill, nullptr, 0, p, quer, 1);
        else dc.DrawRectangle(fill, nullptr, p, 0, 1, quer);
    }
}

}  // namespace orvane::ui
