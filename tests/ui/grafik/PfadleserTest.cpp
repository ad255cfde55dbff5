/*
 * These tests describe the path text language through PathGeometry::Parse: the error messages with
 * their positions, the length limit, and the verbs and points each command produces. FehlerVon
 * turns a parse error into its text, so that expected messages can be compared as strings. The
 * remaining tests parse valid text and look at the geometry. Shorthand commands do not survive
 * parsing; they come out as moves, lines and curves.
 */
#include <gtest/gtest.h>

#include "plattform/Fehler.h"
#include "ui/grafik/PathGeometry.h"

using namespace orvane::ui;
using V = PathVerb;

namespace {

// Success yields a marker text, so a missing error shows up as a readable mismatch. Other
// exception types are not caught here and fail the test.
std::string FehlerVon(const std::string& text) {
    try {
        PathGeometry::Parse(text);
    } catch (const orvane::plattform::FormatFehler& e) {
        return e.what();
    }
    return "(kein Fehler)";
}

}  // namespace

TEST(Pfadleser, Fehlermeldungen) {
    struct Fall {
        std::string Text;
        std::string Meldung;
    };
    // Positions count from 0. An unknown or misplaced command is reported just behind its letter,
    // so X at index 5 gives 6, whereas a character that cannot be a command is reported at its own
    // index. In the overflow case the absolute coordinates are still finite; only the relative l,
    // adding 1e308 to 1e308, exceeds the range.
    const Fall faelle[] = {
        {"M0 0Z Z", "Z ohne offene Teilfigur; Stelle 7."},
        {"L1 1", "Der Pfad muss mit M beginnen; Stelle 1."},
        {"M1e999 0", "Zahl ausserhalb des Bereichs; Stelle 1."},
        {"M0 0 X", "Unbekannter Befehl „X“; Stelle 6."},
        {"M0,0,", "Nach dem Komma fehlt eine Zahl; Stelle 5."},
        {"M1e 2", "Zahl erwartet; Stelle 2."},
        {"F2 M0 0", "Nach F muss 0 oder 1 stehen; Stelle 1."},
        {"M0 0 #", "Befehl erwartet, nicht „#“; Stelle 5."},
        {"M0 0 7", "Zahl erwartet; Stelle 6."},
        {"M0 0 ä", "Befehl erwartet, nicht „ä“; Stelle 5."},
        {"M0 0 A5 5 0 2 1 10 0", "Bogenflagge 0 oder 1 erwartet; Stelle 12."},
        {"M1e308 0 L1e308 0 1e308 0 l1e308 0", "Koordinate wird zu gross (nicht endlich); Stelle 27."},
        {std::string(1000001, ' '), "Pfad zu lang (1000001 Zeichen, erlaubt 1000000); Stelle 0."},
    };
    for (const auto& f : faelle) EXPECT_EQ(FehlerVon(f.Text), f.Meldung) << f.Text.substr(0, 40);
    // The cast selects the pointer overload. Null is an argument error, not a format error, so
    // FehlerVon would not catch it.
    EXPECT_THROW(PathGeometry::Parse(static_cast<const char*>(nullptr)), orvane::plattform::ArgumentFehler);
}

TEST(Pfadleser, LaengeZaehltUtf16Einheiten) {
    // 500,000 characters outside the BMP are 1,000,000 UTF-16 units: just allowed, then a
    // syntax error at the first one.
    std::string text;
    // Each character takes four bytes in UTF-8 but two UTF-16 units, so counting bytes would give
    // 2,000,000 and reject the text as too long.
    for (int i = 0; i < 500000; ++i) text += "\xF0\x9F\x98\x80";
    EXPECT_EQ(FehlerVon(text), "Befehl erwartet, nicht „\xF0\x9F\x98\x80“; Stelle 0.");
    // 4 units for the prefix, 499,999 × 2 for the characters and 2 for the end make 1,000,004. The
    // length is checked before any parsing, hence position 0.
    EXPECT_EQ(FehlerVon("M0 0" + text.substr(0, 4 * 499999) + "ab"),
              "Pfad zu lang (1000004 Zeichen, erlaubt 1000000); Stelle 0.");
}

TEST(Pfadleser, Befehle) {
    auto zwei = PathGeometry::Parse("M2.5 2.5H13.5V13.5H2.5Z M4 4V12H12V4Z");
    EXPECT_EQ(zwei->Regel(), FillRule::Nonzero);
    EXPECT_EQ(zwei->Verbliste(), (std::vector<V>{V::MoveTo, V::LineTo, V::LineTo, V::LineTo, V::Close, V::MoveTo,
                                                 V::LineTo, V::LineTo, V::LineTo, V::Close}));
    auto f0 = PathGeometry::Parse("F0 M0 0 L1 0 1 1Z");
    EXPECT_EQ(f0->Regel(), FillRule::EvenOdd);
    EXPECT_EQ(f0->Verbliste(), (std::vector<V>{V::MoveTo, V::LineTo, V::LineTo, V::Close}));
    // Further pairs after m are relative lines, so (1, 1) + (2, 2) gives (3, 3).
    auto rel = PathGeometry::Parse("m1 1 2 2");
    EXPECT_EQ(rel->Punkte(), (std::vector<Point>{{1, 1}, {3, 3}}));
    EXPECT_EQ(rel->Verbliste(), (std::vector<V>{V::MoveTo, V::LineTo}));
    // After Z the current point is the start of the figure, and a drawing command there gets an
    // inserted MoveTo to it.
    auto wieder = PathGeometry::Parse("M0 0 L1 1 Z L2 2");
    EXPECT_EQ(wieder->Verbliste(), (std::vector<V>{V::MoveTo, V::LineTo, V::Close, V::MoveTo, V::LineTo}));
    EXPECT_EQ(wieder->Punkte()[2], (Point{0, 0}));
    EXPECT_EQ(PathGeometry::Parse("M1e2 0")->Punkte()[0], (Point{100, 0}));
    EXPECT_TRUE(PathGeometry::Parse("")->Verbliste().empty());
    EXPECT_TRUE(PathGeometry::Parse(" F1 ")->Verbliste().empty());

    // S reflects the last control point of C; T that of Q.
    auto s = PathGeometry::Parse("M0 0 C0 1 1 1 1 0 S2 -1 2 0");
    // (1, 1) mirrored at the end point (1, 0) gives (1, -1).
    EXPECT_EQ(s->Punkte()[4], (Point{1, -1}));
    auto t = PathGeometry::Parse("M0 0 Q1 1 2 0 T4 0");
    EXPECT_EQ(t->Punkte()[3], (Point{3, -1}));
    // Without a preceding Q there is nothing to mirror, so the control point is the current point.
    auto tOhneQ = PathGeometry::Parse("M0 0 T4 0");
    EXPECT_EQ(tOhneQ->Punkte()[1], (Point{0, 0}));
    // Arc flags are single digits and need no separators: 1110 reads as flag 1, flag 1 and x = 10.
    auto flaggen = PathGeometry::Parse("M0 0 A5 5 0 1110 10");
    EXPECT_EQ(flaggen->Punkte().back(), (Point{10, 10}));
}

TEST(Pfadleser, Boegen) {
    // The half circle is split into two curves of a quarter turn each, so point 3, the end of the
    // first, lies at the middle of the arc.
    auto halb = PathGeometry::Parse("M0 0 A5 5 0 1 1 10 0");
    EXPECT_EQ(halb->Verbliste(), (std::vector<V>{V::MoveTo, V::CubicTo, V::CubicTo}));
    EXPECT_EQ(halb->Punkte().back(), (Point{10, 0}));
    // Sweep 1 runs clockwise on screen: from (0,0) through the top (5, -5).
    EXPECT_NEAR(halb->Punkte()[3].X, 5, 1e-9);
    EXPECT_NEAR(std::abs(halb->Punkte()[3].Y), 5, 1e-9);
    // Radius 1 cannot span a distance of 10, so it is enlarged to 5, just enough for a half circle
    // of height 5.
    auto skaliert = PathGeometry::Parse("M0 0 A1 1 0 0 1 10 0");
    EXPECT_EQ(skaliert->Verbliste().size(), 3u);
    EXPECT_NEAR(skaliert->EngeGrenzen().Height, 5, 0.01);
    // An arc back to its own start is dropped, leaving only the MoveTo. An arc with a zero radius
    // becomes a straight line.
    EXPECT_EQ(PathGeometry::Parse("M3 3 A5 5 0 1 1 3 3")->Verbliste().size(), 1u);
    EXPECT_EQ(PathGeometry::Parse("M0 0 A0 5 0 1 1 10 0")->Verbliste(), (std::vector<V>{V::MoveTo, V::LineTo}));
}
