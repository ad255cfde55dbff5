/*
 * Draws a control border as one filled ring. A property change only asks for a redraw; OnRender
 * then reads the values afresh, picks the brush, brings the ring up to date and draws it. Two
 * caches carry state from call to call: the ring with the measures it was filled for, and the
 * gradient slots that Verlauf searches and refills.
 */
#include "ui/theme/FluentRand.h"

#include <cmath>

#include "ui/grafik/DrawingContext.h"

namespace orvane::ui {

namespace {

// The cast is unchecked; it holds because the callers are change callbacks of properties
// registered for FluentRand.
void neuZeichnen(OrvaneObject& o) { static_cast<FluentRand&>(o).InvalidateVisual(); }

// Not-a-number equals not-a-number here: a NaN size must not rebuild the ring every frame.
bool gleich(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

// Calling each property function runs its static registration, so all four properties exist as
// soon as the first instance does.
FluentRand::FluentRand() {
    RandProperty();
    UntenProperty();
    CornerRadiusProperty();
    DickeProperty();
}

const OrvanePropertyVon<std::shared_ptr<Brush>>* FluentRand::RandProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<FluentRand>(
        "Rand", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<Brush>&,
                                 const std::shared_ptr<Brush>&) { neuZeichnen(o); }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<Brush>>* FluentRand::UntenProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<FluentRand>(
        "Unten", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<Brush>&,
                                  const std::shared_ptr<Brush>&) { neuZeichnen(o); }});
    return p;
}

const OrvanePropertyVon<CornerRadius>* FluentRand::CornerRadiusProperty() {
    static const auto* p = OrvanePropertyVon<ui::CornerRadius>::Register<FluentRand>(
        "CornerRadius", {.Geaendert = [](OrvaneObject& o, const ui::CornerRadius&,
                                         const ui::CornerRadius&) { neuZeichnen(o); },
                         .Pruefung = [](const ui::CornerRadius& r) { return r.IstGueltig(); }});
    return p;
}

const OrvanePropertyVon<double>* FluentRand::DickeProperty() {
    // A thickness of 0 is accepted and makes OnRender draw nothing; NaN, infinity and negative
    // values are refused.
    static const auto* p = OrvanePropertyVon<double>::Register<FluentRand>(
        "Dicke", {.Geaendert = [](OrvaneObject& o, const double&, const double&) { neuZeichnen(o); },
                  .Pruefung = [](const double& d) { return std::isfinite(d) && d >= 0; },
                  .Standardwert = 1.0});
    return p;
}

std::shared_ptr<Brush> FluentRand::Verlauf(Color oben, Color unten, double hoehe) {
    // The gradient's points are absolute, so the height belongs to the key: at height 32 the blend
    // runs from 29 to 32, at height 40 from 37 to 40.
    for (const auto& platz : verlaeufe_)
        if (platz.Pinsel && platz.Oben == oben && platz.Unten == unten && gleich(platz.Hoehe, hoehe))
            return platz.Pinsel;
    auto pinsel = std::make_shared<LinearGradientBrush>(
        std::vector<GradientStop>{GradientStop{0, oben}, GradientStop{1, unten}}, Point{0, hoehe - 3},
        Point{0, hoehe});
    ++verlaufsaufbauten_;
    verlaeufe_[naechster_] = Verlaufsplatz{pinsel, oben, unten, hoehe};
    // Slots are replaced in the order they were filled, and a hit does not renew one: the fifth
    // new combination overwrites slot 0. A brush already handed out lives on through its shared
    // pointer.
    naechster_ = (naechster_ + 1) % verlaeufe_.size();
    return pinsel;
}

void FluentRand::OnRender(DrawingContext& dc) {
    auto rand = GetValue(RandProperty());
    const double dicke = GetValue(DickeProperty());
    const double breite = Lage().Width, hoehe = Lage().Height;
    // The negated tests also stop on NaN, which a plain comparison with <= 0 would let through.
    if (!rand || !(dicke > 0) || !(breite > 0) || !(hoehe > 0)) return;

    std::shared_ptr<Brush> pinsel = rand;
    auto unten = GetValue(UntenProperty());
    const auto* oben = dynamic_cast<const SolidColorBrush*>(rand.get());
    const auto* fuss = dynamic_cast<const SolidColorBrush*>(unten.get());
    // Blending needs two solid brushes of different colours; otherwise, as with a missing Unten,
    // Rand paints the whole ring.
    if (oben != nullptr && fuss != nullptr && !(oben->Color == fuss->Color))
        pinsel = Verlauf(oben->Color, fuss->Color, hoehe);

    const ui::CornerRadius radien = GetValue(CornerRadiusProperty());
    const bool rund = !radien.IstEckig();
    if (!ring_ || rund != mass_.Rund) {
        ring_ = PathGeometry::EigenerPuffer(rund, 2, FillRule::EvenOdd);
        // A new buffer holds no outline yet, so it has to be filled below even if the measures
        // match.
        ringGueltig_ = false;
    }
    const bool gleichesMass = gleich(mass_.Dicke, dicke) && gleich(mass_.Breite, breite) &&
                              gleich(mass_.Hoehe, hoehe) && gleich(mass_.Radien.TopLeft, radien.TopLeft) &&
                              gleich(mass_.Radien.TopRight, radien.TopRight) &&
                              gleich(mass_.Radien.BottomRight, radien.BottomRight) &&
                              gleich(mass_.Radien.BottomLeft, radien.BottomLeft);
    if (!ringGueltig_ || !gleichesMass) {
        radien.FuelleRing(*ring_, rund, Rect{0, 0, breite, hoehe}, Thickness{dicke, dicke, dicke, dicke});
        mass_ = Ringmass{dicke, breite, hoehe, radien, rund};
        ringGueltig_ = true;
        ++ringaufbauten_;
    }
    dc.DrawGeometry(pinsel, nullptr, ring_);
}

bool FluentRand::HitTestCore(double /*x*/, double /*y*/) { return false; }

}  // namespace orvane::ui
