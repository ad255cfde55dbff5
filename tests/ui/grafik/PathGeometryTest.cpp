/*
 * These tests cover building paths with PathBuilder, the two kinds of bounds of a PathGeometry,
 * its ready-made shapes and its rewritable buffers. Build hands out independent geometries,
 * whereas a buffer keeps its verbs and has only its points overwritten. A buffer filled part by
 * part reports its new bounds only after Fertig. Bad calls must throw before anything is changed,
 * so several tests look at the contents after the exception.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "plattform/Fehler.h"
#include "ui/grafik/PathBuilder.h"
#include "ui/grafik/PathGeometry.h"

using namespace orvane::ui;
using orvane::plattform::BereichsFehler;
using orvane::plattform::UngueltigeOperation;

TEST(PathBuilder, OhneMoveToIstEsEinZustandsfehler) {
    for (int fall = 0; fall < 2; ++fall) {
        PathBuilder b;
        // Close ends the figure, so another MoveTo is needed even though one came earlier. The
        // path parser is more lenient and inserts it by itself.
        if (fall == 1) b.MoveTo(0, 0).Close();
        try {
            b.LineTo(1, 1);
            FAIL();
        } catch (const UngueltigeOperation& e) {
            EXPECT_STREQ(e.what(), "Vor LineTo, QuadraticTo, CubicTo und Close muss MoveTo stehen.");
        }
        // The rejected LineTo leaves no trace: the builder still holds nothing, or just MoveTo and
        // Close.
        EXPECT_EQ(b.Build(FillRule::Nonzero)->Verbliste().size(), fall == 1 ? 2u : 0u);
    }
    auto leer = PathBuilder().Build(FillRule::EvenOdd);
    EXPECT_TRUE(leer->Verbliste().empty());
    EXPECT_EQ(leer->Grenzen(), Rect{});
}

TEST(PathBuilder, BautKopienUndBleibtOffen) {
    PathBuilder b;
    b.MoveTo(0, 0).LineTo(1, 0);
    auto erste = b.Build(FillRule::Nonzero);
    // Drawing on after Build must not reach into the first geometry, which keeps its two points.
    b.LineTo(1, 1);
    auto zweite = b.Build(FillRule::EvenOdd);
    EXPECT_EQ(erste->Punkte().size(), 2u);
    EXPECT_EQ(zweite->Punkte().size(), 3u);
    EXPECT_EQ(zweite->Regel(), FillRule::EvenOdd);
}

TEST(PathGeometry, KubischeEngeGrenzen) {
    // Grenzen encloses the control points as well, EngeGrenzen only the curve. At t = 0.5 the
    // cubic reaches 3/8 × 10 + 3/8 × 10 = 7.5, and the quadratic below reaches 1/2 × 10 = 5.
    auto g = PathBuilder().MoveTo(0, 0).CubicTo(0, 10, 10, 10, 10, 0).Build(FillRule::Nonzero);
    EXPECT_EQ(g->Grenzen().Height, 10);
    EXPECT_DOUBLE_EQ(g->EngeGrenzen().Height, 7.5);
    auto q = PathBuilder().MoveTo(0, 0).QuadraticTo(5, 10, 10, 0).Build(FillRule::Nonzero);
    EXPECT_DOUBLE_EQ(q->EngeGrenzen().Height, 5);
    // The tight bounds leave out a point with a NaN coordinate entirely, so its y = 3 does not
    // count either; the simple bounds pass the NaN on.
    auto nan = PathBuilder().MoveTo(0, 0).LineTo(NAN, 3).LineTo(2, 2).Build(FillRule::Nonzero);
    EXPECT_TRUE(std::isnan(nan->Grenzen().X));
    EXPECT_EQ(nan->EngeGrenzen(), (Rect{0, 0, 2, 2}));
}

TEST(PathGeometry, Formen) {
    // A negative width keeps the drawing order of the points, while the bounds are put in order.
    auto r = PathGeometry::Rectangle(5, 5, -2, 3);
    EXPECT_EQ(r->Punkte(), (std::vector<Point>{{5, 5}, {3, 5}, {3, 8}, {5, 8}}));
    EXPECT_EQ(r->Grenzen(), (Rect{3, 5, 2, 3}));
    auto e = PathGeometry::Ellipse(0, 0, 10, 5);
    EXPECT_EQ(e->Grenzen(), (Rect{-10, -5, 20, 10}));
    EXPECT_EQ(e->EngeGrenzen(), e->Grenzen());
    // Radii are limited to half the side, here 5 and 2. The 17 points are one start plus a line
    // and a three-point curve for each of four corners.
    auto rund = PathGeometry::RoundedRectangle(0, 0, 10, 4, 8, 8);
    ASSERT_EQ(rund->Punkte().size(), 17u);
    EXPECT_EQ(rund->Punkte()[0], (Point{5, 0}));
    EXPECT_EQ(rund->Punkte()[4], (Point{10, 2}));
    EXPECT_TRUE(rund->IstForm(1));
    // A zero or NaN radius falls back to the plain rectangle with four points.
    EXPECT_EQ(PathGeometry::RoundedRectangle(0, 0, 10, 4, 0, 8)->Punkte().size(), 4u);
    EXPECT_EQ(PathGeometry::RoundedRectangle(0, 0, 10, 4, NAN, 8)->Punkte().size(), 4u);
    EXPECT_TRUE(PathGeometry::Rectangle(0, 0, 1, 1)->IstForm(0));
    EXPECT_TRUE(PathGeometry::Linie(0, 0, 1, 1)->IstForm(3));
}

TEST(PathGeometry, PufferTeilenVerbenUndSchreibenPunkteNeu) {
    auto a = PathGeometry::Eigene(0), b = PathGeometry::Eigene(0);
    EXPECT_EQ(a->VerbenArray(), b->VerbenArray());
    EXPECT_TRUE(a->IstPuffer());
    a->AlsRechteck(1, 1, 2, 2);
    EXPECT_EQ(a->Grenzen(), (Rect{1, 1, 2, 2}));
    // The copy has its own points and is no longer a buffer, so rewriting the original does not
    // touch it. The verbs can stay shared because rewriting leaves them alone.
    auto kopie = a->Kopie();
    a->AlsRechteck(0, 0, 5, 5);
    EXPECT_FALSE(kopie->IstPuffer());
    EXPECT_EQ(kopie->Grenzen(), (Rect{1, 1, 2, 2}));
    EXPECT_EQ(kopie->VerbenArray(), a->VerbenArray());

    auto ring = PathGeometry::EigenerPuffer(true, 2, FillRule::EvenOdd);
    // Two rounded figures of 17 points each; figure 1 therefore starts at index 17.
    EXPECT_EQ(ring->Punkte().size(), 34u);
    ring->SetzeRund(1, 0, 0, 10, 10, 2, 2, 0, 0, 2, 2, 2, 2);
    EXPECT_EQ(ring->Grenzen(), Rect{});  // not before Fertig
    ring->Fertig();
    EXPECT_EQ(ring->Grenzen(), (Rect{0, 0, 10, 10}));
    const auto& p = ring->Punkte();
    // The second pair of radii is 0, so this corner is sharp. Its curve stays in the fixed verb
    // list, and its points all collapse onto (10, 0).
    EXPECT_EQ(p[17 + 2], p[17 + 1]);
    EXPECT_EQ(p[17 + 4], p[17 + 1]);
    EXPECT_EQ(p[17 + 1], (Point{10, 0}));
}

TEST(PathGeometry, PufferIndizesWerdenVorDemSchreibenGeprueft) {
    auto eins = PathGeometry::EigenerPuffer(false, 1, FillRule::Nonzero);
    EXPECT_THROW(eins->SetzeRechteck(1, 0, 0, 1, 1), BereichsFehler);
    EXPECT_THROW(eins->SetzeRechteck(-1, 0, 0, 1, 1), BereichsFehler);
    // A rounded figure needs 17 points, but this buffer holds rectangles of 4, so even the valid
    // index 0 must be refused.
    EXPECT_THROW(eins->SetzeRund(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0), BereichsFehler);
    auto linie = PathGeometry::Eigene(3);
    EXPECT_THROW(linie->AlsRechteck(1, 1, 1, 1), BereichsFehler);
    EXPECT_THROW(linie->AlsEllipse(1, 1, 1, 1), BereichsFehler);
    // Both points are still zero, which shows that the refused calls wrote nothing.
    EXPECT_EQ(linie->Punkte(), (std::vector<Point>{{0, 0}, {0, 0}}));
    try {
        PathGeometry::EigenerPuffer(false, 3, FillRule::Nonzero);
        FAIL();
    } catch (const BereichsFehler& e) {
        EXPECT_EQ(e.Parameter(), "teilfiguren");
    }
}
