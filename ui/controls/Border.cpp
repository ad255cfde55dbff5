/*
 * Lays out one child inside the sum of border and padding, and paints background and ring from two
 * cached geometries. Property changes only request measure or repaint; they never clear a cache.
 * Instead Flaeche and Ring compare their stored inputs with the current size and properties on
 * each call and refill on a difference. Painting and hit testing share them, so whichever comes
 * first after a change does the refill.
 */
#include "ui/controls/Border.h"

#include <algorithm>
#include <cmath>

#include "ui/grafik/DrawingContext.h"

namespace orvane::ui {

namespace {

// Shared by border and padding. A negative or NaN side fails the comparisons, so layout never
// works with a negative inset.
bool istRand(const Thickness& t) { return t.IstEndlich() && t.Left >= 0 && t.Top >= 0 && t.Right >= 0 && t.Bottom >= 0; }

// NaN equals NaN: the caches compare their inputs exactly.
bool gleich(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool gleich(const CornerRadius& a, const CornerRadius& b) {
    return gleich(a.TopLeft, b.TopLeft) && gleich(a.TopRight, b.TopRight) && gleich(a.BottomRight, b.BottomRight) &&
           gleich(a.BottomLeft, b.BottomLeft);
}
bool gleich(const Thickness& a, const Thickness& b) {
    return gleich(a.Left, b.Left) && gleich(a.Top, b.Top) && gleich(a.Right, b.Right) && gleich(a.Bottom, b.Bottom);
}

// A solid colour with alpha 0 is not painted; any other brush is.
bool durchsichtig(const std::shared_ptr<Brush>& b) {
    // A missing brush counts as transparent too, so OnRender needs one test for both cases.
    if (!b) return true;
    const auto* s = dynamic_cast<const SolidColorBrush*>(b.get());
    return s != nullptr && s->Color.A == 0;
}

Thickness summe(const Thickness& a, const Thickness& b) {
    return {a.Left + b.Left, a.Top + b.Top, a.Right + b.Right, a.Bottom + b.Bottom};
}

// The cast is unchecked: the object must be a Visual, which holds for the Border these properties
// are registered on.
void neuZeichnen(OrvaneObject& o) { static_cast<Visual&>(o).InvalidateVisual(); }

}  // namespace

Border::Border() = default;

const OrvanePropertyVon<std::shared_ptr<Brush>>* Border::BackgroundProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<Border>(
        "Background",
        {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<Brush>&, const std::shared_ptr<Brush>&) { neuZeichnen(o); }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<Brush>>* Border::BorderBrushProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<Border>(
        "BorderBrush",
        {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<Brush>&, const std::shared_ptr<Brush>&) { neuZeichnen(o); }});
    return p;
}

const OrvanePropertyVon<Thickness>* Border::BorderThicknessProperty() {
    static const auto* p = OrvanePropertyVon<Thickness>::Register<Border>(
        "BorderThickness", {.Geaendert =
                                [](OrvaneObject& o, const Thickness&, const Thickness&) {
                                    // The thickness both takes room from the child and is painted,
                                    // so it needs a new measure and a repaint.
                                    static_cast<UIElement&>(o).InvalidateMeasure();
                                    neuZeichnen(o);
                                },
                            .Pruefung = &istRand});
    return p;
}

const OrvanePropertyVon<CornerRadius>* Border::CornerRadiusProperty() {
    // Radii change only the painted shape, not the room for the child, so no measure is requested.
    static const auto* p = OrvanePropertyVon<ui::CornerRadius>::Register<Border>(
        "CornerRadius", {.Geaendert = [](OrvaneObject& o, const ui::CornerRadius&, const ui::CornerRadius&) { neuZeichnen(o); },
                         .Pruefung = [](const ui::CornerRadius& r) { return r.IstGueltig(); }});
    return p;
}

const OrvanePropertyVon<Thickness>* Border::PaddingProperty() {
    // Padding moves only the child; neither geometry depends on it, so no repaint is requested
    // here.
    static const auto* p = OrvanePropertyVon<Thickness>::Register<Border>(
        "Padding", {.Geaendert = [](OrvaneObject& o, const Thickness&,
                                    const Thickness&) { static_cast<UIElement&>(o).InvalidateMeasure(); },
                    .Pruefung = &istRand});
    return p;
}

void Border::SetzeChild(std::shared_ptr<UIElement> kind) {
    PruefeZugriff();
    if (kind == child_) return;
    // Brings `child_` in line with the visual tree, also after an exception. If AddVisualChild
    // threw before attaching the new child, its parent is not this border and the old child stays.
    // If it threw after attaching, the swap is still completed, since `child_` would otherwise
    // name a different element than the tree.
    auto abschluss = [&] {
        if (!kind || kind->VisualParent() == this) {
            auto alt = std::move(child_);
            // Updated before the removal, so code that runs during it already finds the new child;
            // `alt` keeps the old one alive until then.
            child_ = kind;
            if (alt) RemoveVisualChild(alt.get());
            InvalidateMeasure();
        }
    };
    try {
        if (kind) AddVisualChild(kind);
    } catch (...) {
        abschluss();
        throw;
    }
    abschluss();
}

Groesse Border::MeasureOverride(double width, double height) {
    const Thickness s = summe(GetValue(BorderThicknessProperty()), GetValue(PaddingProperty()));
    // An empty border still asks for its frame: thickness 1 and padding 4 on all sides give 10 by
    // 10.
    if (!child_) return {s.Waagrecht(), s.Senkrecht()};
    // Clamped at zero: a width of 10 with insets of 16 offers the child 0, while the returned size
    // still includes the full 16.
    child_->Measure(std::max(0.0, width - s.Waagrecht()), std::max(0.0, height - s.Senkrecht()));
    return {s.Waagrecht() + child_->DesiredSize().Width, s.Senkrecht() + child_->DesiredSize().Height};
}

Groesse Border::ArrangeOverride(double width, double height) {
    if (child_) {
        const Thickness s = summe(GetValue(BorderThicknessProperty()), GetValue(PaddingProperty()));
        const Rect r = CornerRadius::Eingerueckt(Rect{0, 0, width, height}, s);
        child_->Arrange(r.X, r.Y, r.Width, r.Height);
    }
    return {width, height};
}

const PathGeometry* Border::Flaeche() {
    const ui::CornerRadius radien = GetValue(CornerRadiusProperty());
    const double breite = Lage().Width, hoehe = Lage().Height;
    const bool rund = !radien.IstEckig();
    if (flaeche_ && flaechenmass_.Rund == rund && gleich(flaechenmass_.Breite, breite) &&
        gleich(flaechenmass_.Hoehe, hoehe) && gleich(flaechenmass_.Radien, radien))
        return flaeche_.get();
    // A buffer is made for either round or square figures, so only a switch between the two needs
    // a new one; other changes refill it in place.
    if (!flaeche_ || flaechenmass_.Rund != rund) flaeche_ = PathGeometry::EigenerPuffer(rund, 1, FillRule::Nonzero);
    // Computed over the full box, so the background also lies under the ring.
    const Ringfigur f = CornerRadius::Berechne(radien.Aussen(breite, hoehe).Ellipsen(), Rect{0, 0, breite, hoehe});
    const auto& e = f.Radien.Werte;
    if (rund)
        flaeche_->SetzeRund(0, f.Links, f.Oben, f.Rechts, f.Unten, e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7]);
    else
        flaeche_->SetzeRechteck(0, f.Links, f.Oben, f.Rechts, f.Unten);
    flaeche_->Fertig();
    flaechenmass_ = {breite, hoehe, radien, rund};
    ++aufbauten_;
    return flaeche_.get();
}

const PathGeometry* Border::Ring() {
    const Thickness dicke = GetValue(BorderThicknessProperty());
    // One side above zero is enough for a ring. No side can be negative, so a sum of zero means
    // that all four are zero.
    if (!(dicke.Left + dicke.Top + dicke.Right + dicke.Bottom > 0)) return nullptr;
    const ui::CornerRadius radien = GetValue(CornerRadiusProperty());
    const double breite = Lage().Width, hoehe = Lage().Height;
    const bool rund = !radien.IstEckig();
    if (ring_ && ringmass_.Rund == rund && gleich(ringmass_.Breite, breite) && gleich(ringmass_.Hoehe, hoehe) &&
        gleich(ringmass_.Dicke, dicke) && gleich(ringmass_.Radien, radien))
        return ring_.get();
    // Two figures, the outer and the inner edge: under EvenOdd a point inside both counts as
    // outside, which leaves the middle open.
    if (!ring_ || ringmass_.Rund != rund) ring_ = PathGeometry::EigenerPuffer(rund, 2, FillRule::EvenOdd);
    radien.FuelleRing(*ring_, rund, Rect{0, 0, breite, hoehe}, dicke);
    ringmass_ = {breite, hoehe, dicke, radien, rund};
    ++aufbauten_;
    return ring_.get();
}

void Border::OnRender(DrawingContext& dc) {
    auto hintergrund = GetValue(BackgroundProperty());
    auto rand = GetValue(BorderBrushProperty());
    if (durchsichtig(hintergrund)) hintergrund = nullptr;
    if (durchsichtig(rand)) rand = nullptr;
    if (!hintergrund && !rand) return;
    if (hintergrund) {
        // Square corners are drawn directly and need no geometry.
        if (GetValue(CornerRadiusProperty()).IstEckig())
            dc.DrawRectangle(hintergrund, nullptr, 0, 0, Lage().Width, Lage().Height);
        else {
            // Called for its refill; the draw call then takes the shared pointer itself.
            Flaeche();
            dc.DrawGeometry(hintergrund, nullptr, flaeche_);
        }
    }
    // Ring must run first: it refreshes `ring_`, and it answers null for zero thickness even while
    // `ring_` still holds an earlier figure.
    if (rand && Ring() != nullptr) dc.DrawGeometry(rand, nullptr, ring_);
}

bool Border::HitTestCore(double x, double y) {
    // Asks only whether a brush is set. One with alpha 0 is not painted but still takes hits.
    const bool hintergrund = GetValue(BackgroundProperty()) != nullptr;
    const bool rand = GetValue(BorderBrushProperty()) != nullptr;
    if (!hintergrund && !rand) return false;
    // Half-open box: at width 100, x = 99.9 is inside and x = 100 is not. NaN fails as well.
    if (!(x >= 0 && y >= 0 && x < Lage().Width && y < Lage().Height)) return false;
    if (hintergrund) {
        if (GetValue(CornerRadiusProperty()).IstEckig()) return true;
        if (Flaeche()->Contains(x, y)) return true;
    }
    // Reached when the background is missing or was missed; with no background, only the frame
    // itself is hit and the middle lets the pointer through.
    if (rand)
        if (const PathGeometry* r = Ring(); r != nullptr && r->Contains(x, y)) return true;
    return false;
}

}  // namespace orvane::ui
