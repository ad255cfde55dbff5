/*
 * Checks whether points hit a path's fill or stroke, first at points worked out by hand, then
 * against cairo as an independent reference. For the second part a geometry is replayed into a
 * cairo context, and both sides are asked about the same random points. Points close to an outline
 * are left out of that comparison, because small differences in flattening may decide them either
 * way.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <random>

#include "plattform/Fehler.h"
#include "ui/grafik/PathBuilder.h"
#include "ui/grafik/PathGeometry.h"
#include "ui/grafik/Pen.h"

using namespace orvane::ui;

namespace {

// Returns the pen by value, while StrokeContains takes a pointer, so callers keep it in a local
// variable for as long as they test with it.
Pen Stift(double breite, PenLineJoin join, PenLineCap cap, double gehrung = 10) {
    return Pen(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0}), breite, join, cap, nullptr, gehrung, 0);
}

// The outer square runs the same way in both variants; only the inner one turns. Around (5, 5) the
// windings therefore add up to 1 - 1 = 0 or 1 + 1 = 2.
std::shared_ptr<PathGeometry> Quadrate(bool innenGegenlaeufig, FillRule regel) {
    PathBuilder b;
    b.MoveTo(0, 0).LineTo(10, 0).LineTo(10, 10).LineTo(0, 10).Close();
    if (innenGegenlaeufig) b.MoveTo(3, 3).LineTo(3, 7).LineTo(7, 7).LineTo(7, 3).Close();
    else b.MoveTo(3, 3).LineTo(7, 3).LineTo(7, 7).LineTo(3, 7).Close();
    return b.Build(regel);
}

}  // namespace

TEST(Trefferpruefung, FuellungNachWindungszahl) {
    struct Fall {
        bool Gegenlaeufig;
        FillRule Regel;
        bool InnenGetroffen;
    };
    // A winding of 0 is outside under both rules. A winding of 2 is inside for Nonzero but outside
    // for EvenOdd, so only the third case hits the middle. The point (1, 1) lies in the outer
    // square alone, has winding 1 and hits in all four.
    for (const Fall& f : {Fall{true, FillRule::Nonzero, false}, Fall{true, FillRule::EvenOdd, false},
                          Fall{false, FillRule::Nonzero, true}, Fall{false, FillRule::EvenOdd, false}}) {
        auto g = Quadrate(f.Gegenlaeufig, f.Regel);
        EXPECT_EQ(g->Contains(5, 5), f.InnenGetroffen);
        EXPECT_TRUE(g->Contains(1, 1));
    }
    auto r = PathGeometry::Rectangle(0, 0, 10, 10);
    EXPECT_TRUE(r->Contains(5, 5));
    // The left edge belongs to the shape and the right edge does not, so rectangles that share an
    // edge do not both claim a point on it.
    EXPECT_TRUE(r->Contains(0, 5));
    EXPECT_FALSE(r->Contains(10, 5));
    EXPECT_FALSE(r->Contains(10.0001, 5));
    // NaN in the point or in the geometry is a miss, not an error.
    EXPECT_FALSE(r->Contains(NAN, 5));
    EXPECT_FALSE(PathGeometry::Rectangle(NAN, 0, 10, 10)->Contains(5, 5));
}

TEST(Trefferpruefung, Striche) {
    auto linie = PathGeometry::Linie(0, 0, 10, 0);
    auto flach = Stift(2, PenLineJoin::Miter, PenLineCap::Flat);
    // Width 2 reaches 1 to each side, and that border still counts as hit.
    EXPECT_TRUE(linie->StrokeContains(&flach, 5, 1));
    EXPECT_FALSE(linie->StrokeContains(&flach, 5, 1.01));
    EXPECT_FALSE(linie->StrokeContains(&flach, -0.5, 0));
    auto eckig = Stift(2, PenLineJoin::Miter, PenLineCap::Square);
    EXPECT_TRUE(linie->StrokeContains(&eckig, -0.5, 0));
    auto rund = Stift(2, PenLineJoin::Miter, PenLineCap::Round);
    // The distance from the end point is √(0.49 + 0.49) ≈ 0.99, just within the cap's radius of 1.
    EXPECT_TRUE(linie->StrokeContains(&rund, -0.7, 0.7));
    // A missing pen is an argument error, whereas a pen of width 0 below is valid and hits
    // nothing, even on the line itself.
    EXPECT_THROW(linie->StrokeContains(nullptr, 0, 0), orvane::plattform::ArgumentFehler);
    auto null = Stift(0, PenLineJoin::Round, PenLineCap::Round);
    EXPECT_FALSE(linie->StrokeContains(&null, 5, 0));

    // A right-angle corner: the miter tip lies hw·√2 from the vertex, cut at limit 1.2.
    auto ecke = PathBuilder().MoveTo(0, 10).LineTo(0, 0).LineTo(10, 0).Build(FillRule::Nonzero);
    // The corner's miter ratio is √2 ≈ 1.41: below 10, so the tip at (-1, -1) stays, but above
    // 1.2, so the second pen falls back to a bevel. The bevel runs along x + y = -1, which leaves
    // (-0.45, -0.45) with sum -0.9 inside and (-0.95, -0.95) with sum -1.9 outside.
    auto gehrung = Stift(2, PenLineJoin::Miter, PenLineCap::Flat, 10);
    auto kurz = Stift(2, PenLineJoin::Miter, PenLineCap::Flat, 1.2);
    EXPECT_TRUE(ecke->StrokeContains(&gehrung, -0.95, -0.95));
    EXPECT_FALSE(ecke->StrokeContains(&kurz, -0.95, -0.95));
    EXPECT_TRUE(ecke->StrokeContains(&kurz, -0.45, -0.45));

    // A segment of length zero shows only its caps. Round gives a disc of radius 1 (0.7·√2 ≈ 0.99
    // hits, 0.8·√2 ≈ 1.13 misses), Square a box from 2 to 4 on both axes, and Flat nothing at all.
    auto punkt = PathBuilder().MoveTo(3, 3).LineTo(3, 3).Build(FillRule::Nonzero);
    EXPECT_TRUE(punkt->StrokeContains(&rund, 3.7, 3.7));
    EXPECT_FALSE(punkt->StrokeContains(&rund, 3.8, 3.8));
    EXPECT_TRUE(punkt->StrokeContains(&eckig, 3.9, 2.1));
    EXPECT_FALSE(punkt->StrokeContains(&flach, 3, 3));
}

namespace {

// The same path in cairo, quadratic segments raised to cubics.
void NachCairo(cairo_t* cr, const PathGeometry& g) {
    cairo_new_path(cr);
    const auto& p = g.Punkte();
    std::size_t i = 0;
    Point aktuell{};
    for (PathVerb v : g.Verbliste()) {
        switch (v) {
            case PathVerb::MoveTo: cairo_move_to(cr, p[i].X, p[i].Y); aktuell = p[i]; break;
            case PathVerb::LineTo: cairo_line_to(cr, p[i].X, p[i].Y); aktuell = p[i]; break;
            case PathVerb::QuadraticTo: {
                Point c = p[i], e = p[i + 1];
                // Each cubic control point lies two thirds of the way from an end point to the
                // quadratic's control point, which reproduces the curve exactly. From (0, 0) with
                // control (3, 3) the first one is (2, 2).
                cairo_curve_to(cr, aktuell.X + 2.0 / 3 * (c.X - aktuell.X), aktuell.Y + 2.0 / 3 * (c.Y - aktuell.Y),
                               e.X + 2.0 / 3 * (c.X - e.X), e.Y + 2.0 / 3 * (c.Y - e.Y), e.X, e.Y);
                aktuell = e;
                break;
            }
            case PathVerb::CubicTo:
                cairo_curve_to(cr, p[i].X, p[i].Y, p[i + 1].X, p[i + 1].Y, p[i + 2].X, p[i + 2].Y);
                aktuell = p[i + 2];
                break;
            case PathVerb::Close: cairo_close_path(cr); break;
        }
        // The step must equal the number of points the case above read (1, 2, 3, or 0 for Close),
        // or all later verbs read shifted points.
        i += static_cast<std::size_t>(PunkteVon(v));
    }
}

// Owns the surface and the context and must not be copied, as both copies would release them. The
// surface can be 1 × 1 because cairo's hit queries ignore its size.
struct Orakel {
    Orakel() {
        flaeche = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cr = cairo_create(flaeche);
        // cairo's default tolerance of 0.1 would be coarser than the 0.05 ring used for most
        // comparisons.
        cairo_set_tolerance(cr, 0.0005);
    }
    ~Orakel() {
        cairo_destroy(cr);
        cairo_surface_destroy(flaeche);
    }
    cairo_surface_t* flaeche;
    cairo_t* cr;
};

// Compares at random points; a disagreement counts only when cairo answers alike in a ring of
// radius `abstand` around the point, so that points on the outline itself are left out.
void Vergleiche(const PathGeometry& g, const Pen* stift, double abstand, const std::string& name) {
    Orakel o;
    NachCairo(o.cr, g);
    cairo_set_fill_rule(o.cr, g.Regel() == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    if (stift) {
        cairo_set_line_width(o.cr, stift->Thickness);
        cairo_set_miter_limit(o.cr, stift->MiterLimit);
        cairo_set_line_join(o.cr, stift->LineJoin == PenLineJoin::Miter   ? CAIRO_LINE_JOIN_MITER
                                  : stift->LineJoin == PenLineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                                          : CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(o.cr, stift->LineCap == PenLineCap::Flat     ? CAIRO_LINE_CAP_BUTT
                                 : stift->LineCap == PenLineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                                        : CAIRO_LINE_CAP_ROUND);
    }
    // Neither query consumes the current path, so the path replayed once above serves every
    // sample.
    auto cairo = [&](double x, double y) {
        return stift ? cairo_in_stroke(o.cr, x, y) != 0 : cairo_in_fill(o.cr, x, y) != 0;
    };
    Rect b = g.EngeGrenzen();
    double rand = stift ? stift->Thickness * 2 : 1;
    // The fixed seed repeats the same sample on each run, so a reported point can be looked at
    // again.
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> zx(b.X - rand, b.Right() + rand), zy(b.Y - rand, b.Bottom() + rand);
    int abweichungen = 0, innen = 0;
    for (int i = 0; i < 10000; ++i) {
        double x = zx(zufall), y = zy(zufall);
        bool wir = stift ? g.StrokeContains(stift, x, y) : g.Contains(x, y);
        bool sie = cairo(x, y);
        innen += sie;
        if (wir == sie) continue;
        bool amRand = false;
        // Sixteen directions, 22.5° apart; the first one where cairo changes its answer marks the
        // point as near the outline and ends the search.
        for (int k = 0; k < 16 && !amRand; ++k) {
            double w = k * M_PI / 8;
            amRand = cairo(x + abstand * std::cos(w), y + abstand * std::sin(w)) != sie;
        }
        // The counter rises only for real disagreements. The first three are printed, the rest are
        // still counted for the check below.
        if (!amRand && ++abweichungen <= 3) ADD_FAILURE() << name << ": (" << x << ", " << y << ") cairo " << sie;
    }
    EXPECT_EQ(abweichungen, 0) << name;
    EXPECT_GT(innen, 500) << name;  // the sample really covers the shape
}

}  // namespace

TEST(Trefferpruefung, StimmtMitCairoUeberein) {
    const char* flaechen[] = {
        "M0 0H10V10H0Z M3 3V7H7V3Z",
        "F0 M0 0H10V10H0Z M3 3V7H7V3Z",
        "M0 0H10V10H0Z M3 3H7V7H3Z",
        "F0 M0 0H10V10H0Z M3 3H7V7H3Z",
        "M0 5 A5 5 0 1 1 10 5 A5 5 0 1 1 0 5Z M2 5 A3 3 0 1 0 8 5 A3 3 0 1 0 2 5Z",
        "F0 M0 5 A5 5 0 1 1 10 5 A5 5 0 1 1 0 5Z M3 5 A2 2 0 1 1 7 5 A2 2 0 1 1 3 5Z",
        "M0 0 A8 4 30 0 1 12 6 Q14 12 6 12 T0 0Z",
    };
    for (const char* text : flaechen) Vergleiche(*PathGeometry::Parse(std::string_view(text)), nullptr, 0.05, text);

    // The corners cover the miter limits differently. The zigzag's ratios of about 2.3 and 2.0
    // pass 10 but not 1.5, the square's 1.41 passes both, and the hairpin's of about 20 passes
    // neither.
    const char* zuege[] = {"M1 1 L9 2 L3 8 L10 10", "M1 1 L9 1 L9 9 L1 9Z", "M0 0 L10 0 L0 1"};
    for (const char* text : zuege) {
        auto g = PathGeometry::Parse(std::string_view(text));
        for (auto join : {PenLineJoin::Miter, PenLineJoin::Bevel, PenLineJoin::Round})
            for (auto cap : {PenLineCap::Flat, PenLineCap::Square, PenLineCap::Round})
                for (double gehrung : {10.0, 1.5}) {
                    auto stift = Stift(1.5, join, cap, gehrung);
                    Vergleiche(*g, &stift, 0.05,
                               std::string(text) + " " + WertName(join) + " " + WertName(cap) + " " +
                                   std::to_string(gehrung));
                }
    }
    // Curves are flattened into chords of about a quarter unit of sagitta, so strokes on arcs are
    // compared outside that band.
    auto bogen = PathGeometry::Parse(std::string_view("M0 5 A5 5 0 0 1 10 5 A4 2 0 1 1 14 9"));
    for (auto cap : {PenLineCap::Flat, PenLineCap::Square, PenLineCap::Round}) {
        auto stift = Stift(2, PenLineJoin::Round, cap);
        Vergleiche(*bogen, &stift, 0.3, "Bogen " + WertName(cap));
    }
}
