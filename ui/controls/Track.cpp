/*
 * Lays out a thumb and two page areas along one axis. `Masse` computes the lengths for both the
 * arrangement and the conversion of a drag, so the two agree on the thumb's length and its free
 * way. A changed range, value or viewport only asks for a new arrangement, while exchanging a part
 * asks for a new measure. The value is never corrected here, only clamped for placing the thumb.
 */
#include "ui/controls/Track.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/Ausrichtung.h"

namespace orvane::ui {

namespace {
bool endlich(const double& w) { return std::isfinite(w); }
template <class T>
void neuAnordnen(OrvaneObject& o, const T&, const T&) {
    static_cast<UIElement&>(o).InvalidateArrange();
}
PropertyMetadata<double> Anordnend(double standard = 0) {
    return {.Geaendert = &neuAnordnen<double>, .Pruefung = &endlich, .Standardwert = standard};
}
}  // namespace

Track::Track() {
    // Calling the accessors registers all properties with the first track, not one by one at their
    // first use.
    static const bool einmal = [] {
        OrientationProperty();
        MinimumProperty();
        MaximumProperty();
        ValueProperty();
        ViewportSizeProperty();
        IsDirectionReversedProperty();
        return true;
    }();
    (void)einmal;
}

const OrvanePropertyVon<Orientation>* Track::OrientationProperty() {
    static const auto* p =
        OrvanePropertyVon<ui::Orientation>::Register<Track>("Orientation", Ausrichtung(ui::Orientation::Vertical));
    return p;
}
const OrvanePropertyVon<double>* Track::MinimumProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<Track>("Minimum", Anordnend());
    return p;
}
const OrvanePropertyVon<double>* Track::MaximumProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<Track>("Maximum", Anordnend(1));
    return p;
}
const OrvanePropertyVon<double>* Track::ValueProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<Track>("Value", Anordnend());
    return p;
}
const OrvanePropertyVon<double>* Track::ViewportSizeProperty() {
    // Unlike the other numbers, this one accepts NaN, its default, which means that the thumb
    // takes its own desired length and not a share of the track.
    static const auto* p = OrvanePropertyVon<double>::Register<Track>(
        "ViewportSize", {.Geaendert = &neuAnordnen<double>,
                         .Pruefung = [](const double& w) { return std::isnan(w) || (std::isfinite(w) && w >= 0); },
                         .Standardwert = std::nan("")});
    return p;
}
const OrvanePropertyVon<bool>* Track::IsDirectionReversedProperty() {
    static const auto* p =
        OrvanePropertyVon<bool>::Register<Track>("IsDirectionReversed", {.Geaendert = &neuAnordnen<bool>});
    return p;
}

UIElement* Track::Element(Platz platz) const {
    switch (platz) {
        case Platz::Griff: return griff_.get();
        case Platz::SeiteZurueck: return zurueck_.get();
        case Platz::SeiteVor: return vor_.get();
    }
    return nullptr;
}

void Track::Tausche(Platz platz, std::shared_ptr<UIElement> element) {
    PruefeZugriff();
    auto& slot = platz == Platz::Griff ? griff_ : platz == Platz::SeiteZurueck ? zurueck_ : vor_;
    if (slot == element) return;
    // The local variable keeps the old element alive until it has left the visual children,
    // although the slot already holds its successor.
    auto alt = std::move(slot);
    slot = element;
    if (alt) RemoveVisualChild(alt.get());
    if (element) AddVisualChild(element);
    // The thumb stays the last child.
    if (griff_ && platz != Platz::Griff) {
        auto griff = griff_;
        RemoveVisualChild(griff.get());
        AddVisualChild(griff);
    }
    InvalidateMeasure();
}

// The thumb's share is viewport / (range + viewport): on a track of 200 with range 100 and
// viewport 25 it is 200 * 25 / 125 = 40. With viewport 1 it would be about 2 and is raised to 8.
// On a track of 5 it is 5, since the thumb never exceeds the track.
Track::Laengen Track::Masse(double width, double height) const {
    Laengen m;
    m.Spur = Senkrecht() ? height : width;
    const double r = GetValue(MaximumProperty()) - GetValue(MinimumProperty());
    // A maximum below the minimum, or a difference that overflows, counts as an empty range.
    m.Bereich = std::isfinite(r) && r >= 0 ? r : 0;
    const double v = GetValue(ViewportSizeProperty());
    double t = 0;
    if (std::isnan(v)) {
        if (griff_) t = Senkrecht() ? griff_->DesiredSize().Height : griff_->DesiredSize().Width;
    } else {
        const double summe = m.Bereich + v;
        t = summe > 0 && std::isfinite(summe) ? m.Spur * v / summe : m.Spur;
    }
    if (!std::isfinite(t)) t = m.Spur;
    m.Griff = std::min(std::max(t, std::min(m.Spur, KleinsterGriff)), m.Spur);
    return m;
}

// Scales a drag by range / free way, using the size of the last arrangement. With track 200, thumb
// 40 and range 100, a drag of 80 gives 80 * 100 / 160 = 50, or -50 when reversed. Without a free
// way or a range the result is 0, which also avoids dividing by zero.
double Track::WertFuerVerschiebung(double dx, double dy) const {
    const Groesse g = RenderSize();
    const Laengen m = Masse(g.Width, g.Height);
    const double d = Senkrecht() ? dy : dx;
    if (m.Spur - m.Griff <= 0 || m.Bereich <= 0 || !std::isfinite(d)) return 0;
    double wert = d * m.Bereich / (m.Spur - m.Griff);
    if (GetValue(IsDirectionReversedProperty())) wert = -wert;
    return std::isfinite(wert) ? wert : 0;
}

Groesse Track::MeasureOverride(double width, double height) {
    double quer = 0;
    for (UIElement* e : {zurueck_.get(), vor_.get(), griff_.get()}) {
        if (e == nullptr) continue;
        e->Measure(width, height);
        quer = std::max(quer, Senkrecht() ? e->DesiredSize().Width : e->DesiredSize().Height);
    }
    // Only the thickness across the axis is reported; the 0 along it asks for no length.
    return Senkrecht() ? Groesse{quer, 0} : Groesse{0, quer};
}

Groesse Track::ArrangeOverride(double width, double height) {
    const Laengen m = Masse(width, height);
    double p = 0;
    // An empty range leaves the thumb at the start, or at the end when reversed.
    if (m.Bereich > 0) p = std::clamp((GetValue(ValueProperty()) - GetValue(MinimumProperty())) / m.Bereich, 0.0, 1.0);
    const bool umgekehrt = GetValue(IsDirectionReversedProperty());
    const double o = (m.Spur - m.Griff) * (umgekehrt ? 1 - p : p);
    auto lege = [&](UIElement* e, double von, double laenge) {
        if (e == nullptr) return;
        laenge = std::max(laenge, 0.0);
        if (Senkrecht()) e->Arrange(0, von, width, laenge);
        else e->Arrange(von, 0, laenge, height);
    };
    // With track 200, thumb 40 and value 25 of 0 to 100, the areas take 0–40 and 80–200 around the
    // thumb. Reversed, the thumb starts at 120 and the areas change sides, so `vor_` takes 0–120.
    // Rounding can push the last length slightly below 0, which `lege` cuts off.
    lege(umgekehrt ? vor_.get() : zurueck_.get(), 0, o);
    lege(griff_.get(), o, m.Griff);
    lege(umgekehrt ? zurueck_.get() : vor_.get(), o + m.Griff, m.Spur - o - m.Griff);
    return {width, height};
}

}  // namespace orvane::ui
