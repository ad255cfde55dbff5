/*
 * Draws a small vector glyph, chosen by form and painted with a single brush. Each form is a short
 * list of points on a square design grid, which OnRender scales to the element's size and centres.
 * Changing either property asks for a redraw, and the glyph takes no part in hit testing.
 */
#include "ui/theme/FluentGlyphe.h"

#include <algorithm>
#include <array>

#include "ui/grafik/DrawingContext.h"
#include "ui/grafik/PathBuilder.h"
#include "ui/grafik/Pen.h"

namespace orvane::ui {

namespace {

constexpr double Raster = 20;

// Only the first Anzahl points count; the dash leaves its third one empty. Geschlossen decides
// between a filled shape and a stroked line.
struct Entwurf {
    std::array<Point, 3> Punkte;
    int Anzahl;
    bool Geschlossen;
};

// Design points per form; arrows are filled triangles, the check mark and the dash open lines.
// An arrow spans 12 of the 20 units along its base and 6 towards its tip, so that a 12 × 12
// chevron of a drop-down field draws about 7 × 4 pixels rather than a speck.
Entwurf entwurf(GlyphenForm form) {
    switch (form) {
        case GlyphenForm::Haken: return {{{{5.5, 10.5}, {8.5, 13.5}, {14.5, 6.5}}}, 3, false};
        case GlyphenForm::Strich: return {{{{6, 10}, {14, 10}, {}}}, 2, false};
        case GlyphenForm::PfeilOben: return {{{{10, 7}, {16, 13}, {4, 13}}}, 3, true};
        case GlyphenForm::PfeilUnten: return {{{{10, 13}, {4, 7}, {16, 7}}}, 3, true};
        case GlyphenForm::PfeilLinks: return {{{{7, 10}, {13, 4}, {13, 16}}}, 3, true};
        case GlyphenForm::PfeilRechts: return {{{{13, 10}, {7, 16}, {7, 4}}}, 3, true};
        case GlyphenForm::Keine: break;
    }
    return {{}, 0, false};
}

void neuZeichnen(OrvaneObject& o) { static_cast<FluentGlyphe&>(o).InvalidateVisual(); }

}  // namespace

FluentGlyphe::FluentGlyphe() {
    // Calling the accessors registers both properties by the time the first instance exists; their
    // statics would otherwise wait for a first read or write.
    FormProperty();
    FuellungProperty();
}

const OrvanePropertyVon<GlyphenForm>* FluentGlyphe::FormProperty() {
    // The unsigned cast lets one comparison refuse both ends: a negative value wraps to a huge one
    // and fails the upper bound.
    static const auto* p = OrvanePropertyVon<GlyphenForm>::Register<FluentGlyphe>(
        "Form", {.Geaendert = [](OrvaneObject& o, const GlyphenForm&, const GlyphenForm&) { neuZeichnen(o); },
                 .Pruefung = [](const GlyphenForm& f) { return static_cast<std::uint32_t>(f) <= 6; }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<Brush>>* FluentGlyphe::FuellungProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<FluentGlyphe>(
        "Fuellung", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<Brush>&,
                                     const std::shared_ptr<Brush>&) { neuZeichnen(o); }});
    return p;
}

void FluentGlyphe::OnRender(DrawingContext& dc) {
    auto fuellung = GetValue(FuellungProperty());
    const Entwurf e = entwurf(GetValue(FormProperty()));
    if (!fuellung || e.Anzahl == 0) return;
    const double breite = Lage().Width, hoehe = Lage().Height;
    // The shorter side sets the scale, so the glyph keeps its proportions. In a 30 × 20 element s
    // is 1, x0 is 5 and y0 is 0, which puts the tip of PfeilOben at (15, 7).
    const double s = std::min(breite, hoehe) / Raster;
    // Written as a negation so that a NaN scale is turned away along with zero and negative ones.
    if (!(s > 0)) return;
    const double x0 = (breite - Raster * s) / 2, y0 = (hoehe - Raster * s) / 2;

    PathBuilder pfad;
    for (int i = 0; i < e.Anzahl; ++i) {
        const Point& p = e.Punkte[static_cast<std::size_t>(i)];
        if (i == 0)
            pfad.MoveTo(x0 + p.X * s, y0 + p.Y * s);
        else
            pfad.LineTo(x0 + p.X * s, y0 + p.Y * s);
    }
    if (e.Geschlossen) {
        pfad.Close();
        dc.DrawGeometry(fuellung, nullptr, pfad.Build(FillRule::Nonzero));
        return;
    }
    // The stroke scales with the glyph: 1.5 units thick at 20 × 20, 0.9 at 12 × 12. The open forms
    // use the fill brush as the pen's brush, so one property colours every form.
    auto stift = std::make_shared<Pen>(fuellung, 1.5 * s, PenLineJoin::Round, PenLineCap::Round, nullptr, 10.0);
    dc.DrawGeometry(nullptr, stift, pfad.Build(FillRule::Nonzero));
}

bool FluentGlyphe::HitTestCore(double /*x*/, double /*y*/) { return false; }

}  // namespace orvane::ui
