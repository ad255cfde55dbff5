// Layout queries (carets, hits, selections) and drawing the layout as glyph runs.
#include <gtest/gtest.h>

#include <cmath>

#include "plattform/Fehler.h"
#include "tests/attrappen/OpenTypeBauer.h"
#include "ui/grafik/Brush.h"
#include "ui/text/TextFormatierer.h"
#include "ui/text/TextZeichner.h"

namespace orvane::ui {
namespace {

using namespace orvane::attrappen;

// 5 px per code point at size 10; Hebrew alef and bet map too.
Schrift::Zeiger Gleichbreit() {
    return std::make_shared<Schrift>(Baue({.Cmap = {{'a', 1}, {'b', 1}, {'c', 1}, {'d', 1}, {' ', 2}, {0x5D0, 1}, {0x5D1, 1}, {0x301, 3}},
                                           .Advances = {500, 500, 500, 0}}));
}

TEST(TextLayout, CaretsAndHits) {
    const auto f = Gleichbreit();
    TextFormatierer t;
    const auto l = t.Formatiere("ab cd", f, TextAusrichtung::Links, 10, 20);
    EXPECT_EQ(l.Caret(-5), (Rect{0, 0, 0, 10}));
    EXPECT_EQ(l.Caret(99), (Rect{10, 10, 0, 10}));
    EXPECT_EQ(l.Caret(3), (Rect{0, 10, 0, 10}));  // the wrap position shows on the next line
    // Right of the soft-wrapped first line: before its last cluster, the space.
    EXPECT_EQ(l.IndexBei(500, 5), 2);
    EXPECT_EQ(l.IndexBei(-3, 5), 0);
    EXPECT_EQ(l.IndexBei(500, 500), 5);
    EXPECT_EQ(l.IndexBei(NAN, -50), 0);
    const auto lf = t.Formatiere("ab\ncd", f, TextAusrichtung::Links, 10, 100);
    EXPECT_EQ(lf.IndexBei(500, 5), 2);  // before the LF

    // A combining acute and an emoji: the caret snaps to the cluster start.
    const auto c = t.Formatiere("a\xCC\x81\xF0\x9F\x91\x8D", f, TextAusrichtung::Links, 10, 100);
    EXPECT_EQ(c.Caret(1), c.Caret(0));
    EXPECT_EQ(c.Caret(3), c.Caret(2));

    TextFormatierer rtl;
    rtl.RechtsNachLinks = true;
    const auto r = rtl.Formatiere("\xD7\x90\xD7\x91", f, TextAusrichtung::Anfang, 10, 100);
    EXPECT_DOUBLE_EQ(r.Caret(0).X, 100);
    EXPECT_DOUBLE_EQ(r.Caret(2).X, 90);

    const auto leer = t.Formatiere("", f, TextAusrichtung::Mitte, 10, 100);
    EXPECT_DOUBLE_EQ(leer.Caret(0).X, leer.Zeilen[0].X);
    EXPECT_EQ(leer.IndexBei(5, 5), 0);
    std::vector<Rect> nichts;
    leer.Auswahl(0, 5, &nichts);
    EXPECT_TRUE(nichts.empty());
}

TEST(TextLayout, SelectionRectangles) {
    const auto f = Gleichbreit();
    TextFormatierer rtl;
    rtl.RechtsNachLinks = true;
    // RTL paragraph: alef, bet, space, "abc", space, alef.
    const auto l = rtl.Formatiere("\xD7\x90\xD7\x91 abc \xD7\x90", f, TextAusrichtung::Anfang, 10, 1000);
    std::vector<Rect> eine, zwei;
    l.Auswahl(3, 6, &eine);
    EXPECT_EQ(eine.size(), 1u);
    l.Auswahl(1, 5, &zwei);
    EXPECT_EQ(zwei.size(), 2u);
    EXPECT_THROW(l.Auswahl(0, 1, nullptr), plattform::ArgumentFehler);

    TextFormatierer t;
    const auto lf = t.Formatiere("ab\ncd", f, TextAusrichtung::Links, 10, 100);
    std::vector<Rect> ziel{Rect{1, 2, 3, 4}};
    lf.Auswahl(0, 3, &ziel);
    ASSERT_EQ(ziel.size(), 2u);  // appended, and nothing for the LF
    EXPECT_EQ(ziel[1], (Rect{0, 0, 10, 10}));
    ziel.clear();
    lf.Auswahl(5, 1, &ziel);
    EXPECT_EQ(ziel.size(), 2u);
}

TEST(TextZeichner, RecordsRunsMirrorsBackAndReusesGlyphRuns) {
    const auto f = Gleichbreit();
    TextFormatierer t;
    TextAbschnitt a{.Laenge = 2, .Schrift = f, .Groesse = 10, .Kennung = 7};
    TextAbschnitt b{.Laenge = 2, .Schrift = f, .Groesse = 10, .Kennung = -1};
    const auto l = t.Formatiere("abcd", {a, b}, TextAusrichtung::Links, AbsatzForm{}, 100);
    const auto rot = std::make_shared<SolidColorBrush>(Color{255, 255, 0, 0});
    const auto gruen = std::make_shared<SolidColorBrush>(Color{255, 0, 255, 0});
    const auto blau = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 255});

    DrawingContext dc;
    TextZeichner::DrawTextLayout(&dc, std::vector<std::shared_ptr<Brush>>{rot, gruen, blau}, &l, 0, 0);
    TextZeichner::DrawTextLayout(&dc, rot, &l, 0, 0);
    const auto liste = dc.Close();
    const auto befehle = liste->Commands();
    ASSERT_EQ(befehle.size(), 4u);
    EXPECT_EQ(befehle[0].Brush, blau);
    EXPECT_EQ(befehle[1].Brush, rot);
    EXPECT_EQ(befehle[2].GlyphRun, befehle[0].GlyphRun);  // same position, same objects
    EXPECT_EQ(befehle[0].GlyphRun->Origin(), (Point{0, 8}));

    // Five other positions push the first one out of the four slots.
    const auto& lauf = l.Zeilen[0].Laeufe[0];
    const auto erst = lauf.AlsGlyphRun(1, 1);
    for (int i = 2; i <= 5; ++i) lauf.AlsGlyphRun(i, 1);
    EXPECT_NE(lauf.AlsGlyphRun(1, 1), erst);
    EXPECT_EQ(lauf.AlsGlyphRun(NAN, 1), lauf.AlsGlyphRun(NAN, 1));

    // Mirrored: a line of width 100 at x + X = 10 is drawn under OffsetX 120.
    TextFormatierer breit;
    const auto m = breit.Formatiere("aaaaaaaaaaaaaaaaaaaa", f, TextAusrichtung::Links, 10, INFINITY);
    ASSERT_DOUBLE_EQ(m.Zeilen[0].Breite, 100);
    DrawingContext gespiegelt;
    gespiegelt.Gespiegelt = true;
    TextZeichner::DrawTextLayout(&gespiegelt, rot, &m, 10, 0);
    const auto s = gespiegelt.Close();
    ASSERT_EQ(s->Commands().size(), 3u);
    EXPECT_DOUBLE_EQ(s->Commands()[0].Transform.OffsetX, 120);
    EXPECT_DOUBLE_EQ(s->Commands()[0].Transform.M11, -1);

    const auto parameter = [](auto&& f) {
        try {
            f();
        } catch (const plattform::ArgumentFehler& e) {
            return e.Parameter();
        }
        return std::string();
    };
    EXPECT_EQ(parameter([&] { TextZeichner::DrawTextLayout(nullptr, rot, &l, 0, 0); }), "dc");
    EXPECT_EQ(parameter([&] { TextZeichner::DrawTextLayout(&dc, std::shared_ptr<Brush>(), &l, 0, 0); }), "brush");
    EXPECT_EQ(parameter([&] { TextZeichner::DrawTextLayout(&dc, rot, nullptr, 0, 0); }), "layout");
}

}  // namespace
}  // namespace orvane::ui
