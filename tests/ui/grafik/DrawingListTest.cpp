/*
 * These tests pin down the bounds a DrawingList reports and the promise that re-recording,
 * refilling and redrawing allocate nothing once storage has grown. The bounds tests hand a
 * recording lambda to GrenzenVon, which records it in a fresh DrawingContext, closes it and
 * returns the box. Three outcomes are told apart: an exact box, the empty Rect{} when nothing
 * paints, and DrawingList::Unbegrenzt when no finite box can be given. The allocation tests first
 * run the work to warm caches and buffers, then compare the shared counter Zuteilungen before and
 * after a repeat.
 */
#include <gtest/gtest.h>

#include "ui/grafik/Rasterisierer.h"
#include "Einstellungsseite.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "ui/grafik/DrawingContext.h"
#include "Testschrift.h"
#include "tests/attrappen/Zuteilungszaehler.h"

using namespace orvane::ui;
using orvane::attrappen::Zuteilungen;

namespace {

auto Pinsel() { return std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0}); }
// The last but one Pen argument is the miter limit, which drives the bounds: half the width times
// the limit is added on each side, so Stift(2) widens a box by 1 × 10 = 10. With a limit of 1 the
// factor seen in the tests is √2 instead, so Stift(2, 1) widens by √2.
auto Stift(double breite, double gehrung = 10) {
    return std::make_shared<Pen>(Pinsel(), breite, PenLineJoin::Miter, PenLineCap::Flat, nullptr, gehrung, 0);
}

// The box is returned by value, so it outlives the list, which is dropped here.
Rect GrenzenVon(const std::function<void(DrawingContext&)>& zeichne) {
    DrawingContext dc;
    zeichne(dc);
    return dc.Close()->Grenzen();
}

void ErwarteNahe(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.X, b.X, 1e-9);
    EXPECT_NEAR(a.Y, b.Y, 1e-9);
    EXPECT_NEAR(a.Width, b.Width, 1e-9);
    EXPECT_NEAR(a.Height, b.Height, 1e-9);
}

}  // namespace

TEST(DrawingList, Grenzen) {
    EXPECT_EQ(GrenzenVon([](DrawingContext&) {}), Rect{});
    // A fill without width paints nothing and leaves the bounds empty. The same box with a pen
    // does count: 0 × 10 grows by 10 on each side to 20 × 30.
    EXPECT_EQ(GrenzenVon([](DrawingContext& dc) { dc.DrawRectangle(Pinsel(), nullptr, 0, 0, 0, 10); }), Rect{});
    EXPECT_EQ(GrenzenVon([](DrawingContext& dc) { dc.DrawRectangle(Pinsel(), Stift(2), 0, 0, 0, 10); }),
              (Rect{-10, -10, 20, 30}));
    // A pen of width 0 paints nothing either, so no box remains although the rectangle has an
    // area.
    EXPECT_EQ(GrenzenVon([](DrawingContext& dc) { dc.DrawRectangle(nullptr, Stift(0), 0, 0, 5, 5); }), Rect{});
    // A stroked horizontal line counts although its own box has no area.
    EXPECT_EQ(GrenzenVon([](DrawingContext& dc) { dc.DrawLine(Stift(2, 1), 0, 0, 10, 0); }).Height,
              2 * std::sqrt(2.0));
    // The widening grows with the stretch ratio √(4/1) = 2 of the transform.
    ErwarteNahe(GrenzenVon([](DrawingContext& dc) {
                    // The widening happens before the scale: √2 × 2 = 2√2 in local units, which
                    // becomes 8√2 across after the factor 4 and stays 2√2 down.
                    dc.PushTransform(Matrix::CreateScale(4, 1));
                    dc.DrawRectangle(nullptr, Stift(2, 1), 0, 0, 10, 10);
                    dc.Pop();
                }),
                Rect{-4 * 2 * std::sqrt(2.0), -2 * std::sqrt(2.0), 40 + 8 * 2 * std::sqrt(2.0),
                     10 + 4 * std::sqrt(2.0)});
    // This matrix has determinant 0 and maps (x, y) to (x + y, 0). The stretch ratio used for
    // widening a stroke has no finite value here, so a stroked shape makes the whole list
    // unbounded.
    auto flach = Matrix{1, 0, 1, 0, 0, 0};
    EXPECT_EQ(GrenzenVon([&](DrawingContext& dc) {
                  dc.PushTransform(flach);
                  dc.DrawRectangle(nullptr, Stift(1), 0, 0, 10, 10);
                  dc.Pop();
              }),
              DrawingList::Unbegrenzt);
    // A fill under the same matrix collapses to a line without area and is skipped, so only the
    // second rectangle counts.
    EXPECT_EQ(GrenzenVon([&](DrawingContext& dc) {
                  dc.PushTransform(flach);
                  dc.DrawRectangle(Pinsel(), nullptr, 0, 0, 10, 10);
                  dc.Pop();
                  dc.DrawRectangle(Pinsel(), nullptr, 1, 1, 1, 1);
              }),
              (Rect{1, 1, 1, 1}));
    // Clips do not narrow the bounds: the 100 × 50 rectangle counts in full despite the 1 × 1
    // clip. United with the one starting at -5 it gives a width of 105.
    EXPECT_EQ(GrenzenVon([](DrawingContext& dc) {
                  dc.PushClip(0, 0, 1, 1);
                  dc.DrawRectangle(Pinsel(), nullptr, 0, 0, 100, 50);
                  dc.Pop();
                  dc.DrawRectangle(Pinsel(), nullptr, -5, 0, 1, 1);
              }),
              (Rect{-5, 0, 105, 50}));
    // A NaN coordinate must not be dropped like an empty shape, because the painted area is then
    // unknown.
    EXPECT_EQ(GrenzenVon([](DrawingContext& dc) {
                  dc.DrawRectangle(Pinsel(), nullptr, NAN, 0, 1, 1);
              }),
              DrawingList::Unbegrenzt);
}

TEST(DrawingList, GrenzenVonGlyphen) {
    auto schrift = std::make_shared<test::Testschrift>();
    // All glyph positions are (0, 0), so the box depends on the outlines, the size 10 and the
    // origin (100, 50) alone. Glyph 1 is 5 wide and 7 high, and reaches from y = 50 up to 43.
    // Glyph 4 adds nothing to it.
    auto lauf = [&](std::vector<std::uint32_t> glyphen, std::shared_ptr<IGlyphTypeface> s) {
        std::vector<Point> pos(glyphen.size());
        return std::make_shared<GlyphRun>(s, glyphen, pos, 10, 100, 50);
    };
    // Glyph 1: a 500 × 700 square in font units, scaled by 10 / 1000 and flipped upwards.
    ErwarteNahe(GrenzenVon([&](DrawingContext& dc) { dc.DrawGlyphRun(Pinsel(), lauf({1, 4}, schrift)); }),
                Rect{100, 43, 5, 7});
    // Glyph 2: two layers of 100 × 100, the second moved by 1000 units.
    ErwarteNahe(GrenzenVon([&](DrawingContext& dc) { dc.DrawGlyphRun(Pinsel(), lauf({2}, schrift)); }),
                Rect{100, 49, 11, 1});
    // Glyph 3 has no known extent, and one such glyph is enough to make the whole run unbounded.
    EXPECT_EQ(GrenzenVon([&](DrawingContext& dc) { dc.DrawGlyphRun(Pinsel(), lauf({1, 3}, schrift)); }),
              DrawingList::Unbegrenzt);
    // With 2000 units per em the scale halves to 10 / 2000, so glyph 1 shrinks to 2.5 × 3.5.
    auto halb = std::make_shared<test::Testschrift>(2000);
    ErwarteNahe(GrenzenVon([&](DrawingContext& dc) { dc.DrawGlyphRun(Pinsel(), lauf({1}, halb)); }),
                Rect{100, 46.5, 2.5, 3.5});
    // Zero units per em would mean dividing by zero for the scale. The run counts as empty, even
    // with glyph 3 in it.
    auto keine = std::make_shared<test::Testschrift>(0);
    EXPECT_EQ(GrenzenVon([&](DrawingContext& dc) { dc.DrawGlyphRun(Pinsel(), lauf({1, 3}, keine)); }), Rect{});
    // A run that was created but never filled has no glyphs and adds nothing.
    auto leer = std::make_shared<GlyphRun>(4);
    EXPECT_EQ(GrenzenVon([&](DrawingContext& dc) { dc.DrawGlyphRun(Pinsel(), leer); }), Rect{});
}

TEST(DrawingList, GrenzenEinesLaufsFolgenTransformUndNeubefuellung) {
    // The run's own union is kept between lists; under scale and move it is transformed as a
    // whole, under a rotation glyph by glyph, and a refill must forget it.
    auto schrift = std::make_shared<test::Testschrift>();
    auto lauf = std::make_shared<GlyphRun>(2);
    auto grenzen = [&](const Matrix& m) {
        return GrenzenVon([&](DrawingContext& dc) {
            dc.PushTransform(m);
            dc.DrawGlyphRun(Pinsel(), lauf);
            dc.Pop();
        });
    };
    // Glyph 1 stands at 100 to 105 and again at 110 to 115, hence a union 15 wide.
    lauf->Setze(schrift, {1, 1}, {{0, 0}, {10, 0}}, 10, 100, 50);
    ErwarteNahe(grenzen(Matrix::Identity()), Rect{100, 43, 15, 7});
    // Scale and move act on the finished union: x = 2 × 100 + 5 = 205 and y = 3 × 43 + 1 = 130.
    ErwarteNahe(grenzen(Matrix{2, 0, 0, 3, 5, 1}), Rect{205, 130, 30, 21});
    // The mirrored edges swap places, so the left edge comes from the old right one at 115.
    ErwarteNahe(grenzen(Matrix{-1, 0, 0, 1, 0, 0}), Rect{-115, 43, 15, 7});
    // A quarter turn maps (x, y) to (-y, x), so width and height change places.
    ErwarteNahe(grenzen(Matrix{0, 1, -1, 0, 0, 0}), Rect{-50, 100, 7, 15});
    lauf->Setze(schrift, {1}, {{0, 0}}, 20, 0, 0);
    ErwarteNahe(grenzen(Matrix::Identity()), Rect{0, -14, 10, 14});
    // The refill must also replace a known box by the unbounded result.
    lauf->Setze(schrift, {1, 3}, {{0, 0}, {5, 0}}, 20, 0, 0);
    EXPECT_EQ(grenzen(Matrix::Identity()), DrawingList::Unbegrenzt);
}

// A refilled run forgets its union; asking for it again allocates nothing.
TEST(DrawingList, AusdehnungNachNeubefuellungOhneZuteilung) {
    auto schrift = std::make_shared<test::Testschrift>();
    auto lauf = std::make_shared<GlyphRun>(2);
    const std::vector<std::uint32_t> glyphen{1, 1};
    const std::vector<Point> orte{{0, 0}, {10, 0}};
    lauf->Setze(schrift, glyphen, orte, 10, 100, 50);
    // This first query warms whatever the calculation needs, so the counter read below sees the
    // refill and the second query only.
    lauf->EigeneAusdehnung();
    const long vorher = Zuteilungen.load();
    lauf->Setze(schrift, glyphen, orte, 20, 0, 0);
    const GlyphRun::Ausdehnung a = lauf->EigeneAusdehnung();
    EXPECT_EQ(Zuteilungen.load() - vorher, 0);
    ASSERT_EQ(a.Befund, GlyphRun::Ausdehnung::Art::Box);
    ErwarteNahe(a.Box, Rect{0, -14, 20, 14});
}

// Each takeover raises the version by one. Storage is kept when the new content fits and otherwise
// grows to hold it; 21 commands are more than twice the old capacity of 10, so doubling alone
// would not be enough.
TEST(DrawingList, UebernimmBehaeltOderVergroessertDenSpeicher) {
    auto liste = DrawingList::CreateReusable();
    std::vector<DrawingCommand> zehn(10, DrawingCommand{.Geometry = PathGeometry::Rectangle(0, 0, 1, 1)});
    liste->Uebernimm(zehn);
    EXPECT_EQ(liste->Version(), 1);
    std::vector<DrawingCommand> drei(zehn.begin(), zehn.begin() + 3);
    liste->Uebernimm(drei);
    EXPECT_EQ(liste->Kapazitaet(), 10u);
    EXPECT_EQ(liste->Commands().size(), 3u);
    // The slots behind the new end must be cleared, or their shared pointers would keep geometry
    // of the earlier recording alive.
    for (std::size_t i = 3; i < 10; ++i) EXPECT_EQ(liste->Speicher()[i].Geometry, nullptr);
    std::vector<DrawingCommand> einundzwanzig(21);
    liste->Uebernimm(einundzwanzig);
    EXPECT_EQ(liste->Kapazitaet(), 21u);
    EXPECT_EQ(liste->Version(), 3);
}

TEST(DrawingList, NeuaufnahmeInWiederverwendbareListeTeiltNichtsZu) {
    auto liste = DrawingList::CreateReusable();
    auto pinsel = Pinsel();
    auto stift = Stift(1);
    DrawingContext dc;
    // Brush and pen are made outside the scene, so that only the recording itself is counted. One
    // scene holds 500 × 4 shapes plus the push and the pop, 2002 commands.
    auto szene = [&](double verschiebung) {
        dc.Open(liste);
        dc.PushTransform(Matrix::CreateTranslation(verschiebung, 0));
        for (int i = 0; i < 500; ++i) {
            dc.DrawRectangle(pinsel, nullptr, i, 0, 5, 5);
            dc.DrawRectangle(pinsel, stift, i, 20, 5, 5);
            dc.DrawRoundedRectangle(pinsel, stift, i, 10, 5, 5, 1, 1);
            dc.DrawLine(stift, 0, i, 10, i);
        }
        dc.Pop();
        return dc.Close();
    };
    szene(0);
    szene(1);
    EXPECT_EQ(liste->Commands().size(), 2002u);
    liste->Grenzen();
    auto vorher = Zuteilungen.load();
    szene(2);
    auto g = liste->Grenzen();
    EXPECT_EQ(Zuteilungen.load() - vorher, 0);
    // The line from x = 0, widened by 1 × 0.5 × 10, moved by 2.
    EXPECT_EQ(g.X, -3);
    // The bounds are cached per recording: a second query leaves the counter alone, and a new
    // recording costs exactly one more calculation.
    auto berechnet = liste->Berechnungen();
    liste->Grenzen();
    EXPECT_EQ(liste->Berechnungen(), berechnet);
    szene(3);
    liste->Grenzen();
    EXPECT_EQ(liste->Berechnungen(), berechnet + 1);
}

// Replaying the same list into the same surface again allocates nothing.
TEST(Rasterisierer, ZweiterDurchlaufOhneAllokation) {
    auto liste = test::Einstellungsseite::Aufnahme();
    Rasterisierer r;
    auto f = std::make_shared<PixelFlaeche>(640, 480);
    // The first pass may allocate, so counting starts after it. The later passes cover the whole
    // surface and then a part of it.
    r.Zeichne(liste, f, f->Gesamt(), 1);
    long vorherZahl = Zuteilungen.load();
    r.Zeichne(liste, f, f->Gesamt(), 1);
    r.Zeichne(liste, f, PixelRechteck{100, 100, 400, 300}, 1);
    EXPECT_EQ(Zuteilungen.load() - vorherZahl, 0);
}
