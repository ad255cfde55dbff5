/*
 * Checks the outlines and boxes that a GlyphBoundsReader yields, partly on real fonts against
 * FreeType and partly on small fonts built byte by byte. A test parses bytes into a TrueTypeFont,
 * creates the reader from it and lets the reader draw into a recording sink, whose contours are
 * then compared. The builders for glyf and CFF data supply the awkward cases: absent points, deep
 * or wide nesting, a subroutine that calls itself. TryGetOutline reports failure just as false, so
 * the helpers that return error texts go through CreateCff and InterpretiereGlyph, which throw.
 */
#include "schriften/GlyphBoundsReader.h"

#include <gtest/gtest.h>

#include "plattform/Fehler.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/Testdaten.h"
#include "tests/schriften/SchriftTesthilfe.h"

namespace orvane::schriften {
namespace {

using test::Aufzeichner;
using test::CffBauer;

// Every glyph gives FreeType's unscaled, unhinted outline, and CFF boxes its exact box. FreeType
// keeps integer points: it truncates implied midpoints and rounds transformed components, hence
// the tolerance of 1.5 units.
void VergleicheMitFreeType(const std::filesystem::path& pfad, int index, bool sammlung, int von = 0, int bis = 65536) {
    // The range from von to bis is half-open, and its upper end is clipped to the glyph count
    // below, so the default of 65536 covers a whole font. For a font outside a collection the
    // index reaches FreeType alone, since Parse takes none.
    const auto bytes = test::Lies(pfad);
    const auto font = sammlung ? TrueTypeFont::ParseCollectionMember(bytes, index) : TrueTypeFont::Parse(bytes);
    const auto reader = GlyphBoundsReader::Create(font);
    EXPECT_EQ(reader.IstCff(), font->HasCffOutlines());
    test::FreeTypeSchrift ft(pfad, index);
    int abweichend = 0, mitUmriss = 0;
    bis = std::min(bis, font->GlyphCount);
    // Five differing glyphs end the loop, which keeps the printed outlines short when a whole font
    // goes wrong. The count of outlines then stays low as well, so the check after the loop can
    // fail as a consequence.
    for (int g = von; g < bis && abweichend < 5; ++g) {
        test::Umriss erwartet;
        // A failing ASSERT leaves this helper but not the test that called it, so a caller with
        // further checks still runs them.
        ASSERT_TRUE(ft.Umriss(g, erwartet)) << g;
        Aufzeichner a;
        const bool ok = reader.TryGetOutline(g, a);
        std::string warum;
        if (!test::GleicheUmrisse(a.U, erwartet, 1.5, warum)) {
            ++abweichend;
            ADD_FAILURE() << pfad << " Glyphe " << g << ": " << warum << "\nunsere:\n"
                          << test::Text(test::Normalisiert(a.U)) << "FreeType:\n" << test::Text(test::Normalisiert(erwartet));
        }
        if (ok) ++mitUmriss;
        // Success means that there is something to draw: true is expected if FreeType has a
        // contour left after normalising or if the sink received one, and false if both are empty,
        // as for a space.
        EXPECT_EQ(ok, !test::Normalisiert(erwartet).empty() || !a.U.empty()) << g;
        if (reader.IstCff() && ok) {
            double x0, y0, x1, y1;
            ASSERT_TRUE(reader.TryGetCffExactBounds(g, x0, y0, x1, y1));
            // An empty outline has no extent to compare. The expected box is ordered minimum x,
            // minimum y, maximum x, maximum y.
            if (!erwartet.empty()) {
                const auto b = test::Abgetastet(erwartet);
                EXPECT_NEAR(x0, b[0], 1.0) << g;
                EXPECT_NEAR(y0, b[1], 1.0) << g;
                EXPECT_NEAR(x1, b[2], 1.0) << g;
                EXPECT_NEAR(y1, b[3], 1.0) << g;
            }
        }
    }
    // Keeps the comparison from passing on empty outlines alone: more than half the range must
    // have drawn something. A full quarter of 16384 glyphs needs at least 8193.
    EXPECT_GT(mitUmriss, (bis - von) / 2);
}

TEST(GlyphBoundsReader, DejaVuSansMatchesFreeType) { VergleicheMitFreeType(test::kDejaVu, 0, false); }

// Some of its glyphs have a left side bearing other than their stored xMin: outline and box move
// by the difference (a composite by that of its USE_MY_METRICS component), exactly as in
// FreeType, where the outline comparison above has a tolerance.
TEST(GlyphBoundsReader, DejaVuSansObliqueStandsWhereItsBearingsPutIt) {
    const auto pfad = test::kDejaVu.parent_path() / "DejaVuSans-Oblique.ttf";
    VergleicheMitFreeType(pfad, 0, false);
    const auto bytes = test::Lies(pfad);
    const auto font = TrueTypeFont::Parse(bytes);
    const auto reader = GlyphBoundsReader::Create(font);
    test::FreeTypeSchrift ft(pfad);
    // Takes in control points as well as end points; P alternates x and y, hence the step of two.
    // An empty outline gives 1e9, so two empty ones compare equal.
    const auto linkeste = [](const test::Umriss& u) {
        double x = 1e9;
        for (const auto& k : u) {
            x = std::min(x, k.X0);
            for (const auto& seg : k.Segmente)
                for (std::size_t i = 0; i < seg.P.size(); i += 2) x = std::min(x, seg.P[i]);
        }
        return x;
    };
    int verschoben = 0;
    for (int g = 0; g < font->GlyphCount; ++g) {
        std::int32_t offset = 0, laenge = 0;
        // A glyph header takes ten bytes: the contour count, then xMin, yMin, xMax and yMax.
        // Shorter entries, such as the empty one of a space, have no stored box to read at offsets
        // 2 and 6.
        if (!font->TryGlyphLocation(g, offset, laenge) || laenge <= 9) continue;
        const auto r = font->Leser();
        const std::int32_t xMin = r.S16(offset + 2), xMax = r.S16(offset + 6);
        test::Umriss erwartet;
        ASSERT_TRUE(ft.Umriss(g, erwartet)) << g;
        Aufzeichner unsere;
        ASSERT_TRUE(reader.TryGetOutline(g, unsere)) << g;
        // Compared without tolerance, because a shift of one unit would pass the 1.5 units allowed
        // above.
        EXPECT_EQ(linkeste(unsere.U), linkeste(erwartet)) << g;
        GlyphBoundsReader::GlyphBox box;
        ASSERT_TRUE(reader.TryGetBounds(g, box)) << g;
        // The stored box, moved with the outline: a simple glyph's starts at its bearing.
        if (r.S16(offset) >= 0) {
            EXPECT_EQ(box.XMin, font->LeftSideBearing(g).value_or(-1)) << g;
        }
        // Moving a box must not resize it. A stored 50 to 550 with a bearing of 60 becomes 60 to
        // 560, and the width stays 500.
        EXPECT_EQ(box.XMax - box.XMin, xMax - xMin) << g;
        verschoben += box.XMin != xMin ? 1 : 0;
    }
    // At least one box must really have moved, or the font would not exercise the shift at all.
    EXPECT_GT(verschoben, 0);
}

// In quarters, so that each stays within the time limit of a test under the sanitizers.
class CjkViertel : public ::testing::TestWithParam<int> {};
TEST_P(CjkViertel, NotoSansCjkMember0MatchesFreeType) {
    // Parameter 1 covers glyphs 16384 to 32767. The four ranges join without gap or overlap and
    // end at 65536, beyond the largest 16-bit glyph number.
    VergleicheMitFreeType(test::kNotoCjk, 0, true, GetParam() * 16384, (GetParam() + 1) * 16384);
}
INSTANTIATE_TEST_SUITE_P(GlyphBoundsReader, CjkViertel, ::testing::Range(0, 4));
TEST(GlyphBoundsReader, CantarellMatchesFreeType) { VergleicheMitFreeType(test::kCantarell, 0, false); }

TEST(GlyphBoundsReader, GlyfBoundsAndCubicSink) {
    const auto bytes = test::Lies(test::kDejaVu);
    const auto font = TrueTypeFont::Parse(bytes);
    const auto reader = GlyphBoundsReader::Create(font);
    GlyphBoundsReader::GlyphBox box;
    const int space = font->GidForCodepoint(' ');
    Aufzeichner leer;
    EXPECT_FALSE(reader.TryGetOutline(space, leer));
    EXPECT_FALSE(reader.TryGetBounds(space, box));
    // A failed call must leave the box equal to a default one, so that a caller who ignores the
    // result sees no stray numbers.
    EXPECT_EQ(box, GlyphBoundsReader::GlyphBox{});
    // The glyph count is the first index past the last glyph; it must be refused and not read from
    // the tables.
    EXPECT_FALSE(reader.TryGetBounds(font->GlyphCount, box));
    const int o = font->GidForCodepoint('o');
    ASSERT_TRUE(reader.TryGetBounds(o, box));
    EXPECT_LT(box.XMin, box.XMax);
    // A cubic sink gets the quadratic control point at two thirds.
    Aufzeichner q;
    test::KubischerAufzeichner c;
    ASSERT_TRUE(reader.TryGetOutline(o, q));
    ASSERT_TRUE(reader.TryGetOutline(o, c));
    const auto& qs = q.U[0].Segmente;
    const auto& cs = c.Innen.U[0].Segmente;
    ASSERT_EQ(qs.size(), cs.size());
    // x and y follow the current point, where the next segment starts. The cubic's first control
    // point depends on that start, so the position has to advance on straight segments too.
    double x = q.U[0].X0, y = q.U[0].Y0;
    for (std::size_t i = 0; i < qs.size(); ++i) {
        if (qs[i].Art == 'Q') {
            EXPECT_EQ(cs[i].Art, 'C');
            // P holds control points first and the end point last. With a start at 0 and a
            // quadratic control at 30, the first cubic control lies at 20. The x of the first
            // control and the y of the second are checked, which covers both formulas.
            EXPECT_NEAR(cs[i].P[0], x + 2.0 / 3 * (qs[i].P[0] - x), 1e-9);
            EXPECT_NEAR(cs[i].P[3], qs[i].P[3] + 2.0 / 3 * (qs[i].P[1] - qs[i].P[3]), 1e-9);
        }
        x = qs[i].P[qs[i].P.size() - 2];
        y = qs[i].P.back();
    }
    (void)y;
}

// glyf fixtures: glyph bytes laid out back to back with a long loca.
std::vector<std::uint8_t> GlyfSchrift(const std::vector<std::vector<std::uint8_t>>& glyphen) {
    std::vector<std::uint8_t> glyf, loca;
    auto u32 = [](std::vector<std::uint8_t>& v, std::uint32_t x) {
        for (int k = 3; k >= 0; --k) v.push_back(static_cast<std::uint8_t>(x >> (8 * k)));
    };
    for (const auto& g : glyphen) {
        // The offset is noted before the glyph's bytes are added, and one more entry after the
        // loop marks the end of the last glyph. An empty glyph thus has two equal offsets: an
        // empty one followed by a 29-byte triangle gives 0, 0, 29.
        u32(loca, static_cast<std::uint32_t>(glyf.size()));
        glyf.insert(glyf.end(), g.begin(), g.end());
    }
    u32(loca, static_cast<std::uint32_t>(glyf.size()));
    auto bytes = test::KleineSchrift({{"glyf", glyf}, {"loca", loca}}, static_cast<int>(glyphen.size()));
    // head.indexToLocFormat = 1
    const plattform::BigEndianLeser r(bytes, "");
    // Directory records start at byte 12 and take 16 bytes, with the table's offset 8 bytes into
    // the record. Without this patch the 32-bit loca entries would be read as 16-bit ones holding
    // half the offset.
    for (int i = 0; i < 5; ++i)
        if (std::memcmp(bytes.data() + 12 + 16 * i, "head", 4) == 0) plattform::SchreibeU16(bytes.data() + r.U32(12 + 16 * i + 8) + 50, 1);
    return bytes;
}

// A simple glyph of one contour with the given points (x, y, on-curve), 16-bit coordinates.
std::vector<std::uint8_t> Einfach(const std::vector<std::array<int, 3>>& punkte) {
    // Ten header bytes with a contour count of 1; the stored box stays zero, so these glyphs suit
    // outline checks and not box checks.
    std::vector<std::uint8_t> g(10, 0);
    g[1] = 1;
    auto u16 = [&](int v) {
        g.push_back(static_cast<std::uint8_t>(v >> 8));
        g.push_back(static_cast<std::uint8_t>(v));
    };
    // The contour is closed off by the index of its last point, not by the number of points. The
    // zero after it is the instruction length.
    u16(static_cast<int>(punkte.size()) - 1);
    u16(0);
    // Just the on-curve bit is set. With the short and repeat bits clear, every coordinate takes a
    // full signed word.
    for (const auto& p : punkte) g.push_back(p[2] ? 1 : 0);
    int v = 0;
    // Coordinates are stored as differences from the previous point, with all x before all y. The
    // x values 0, 100, 50 become 0, 100, -50.
    for (const auto& p : punkte) u16(p[0] - v), v = p[0];
    v = 0;
    for (const auto& p : punkte) u16(p[1] - v), v = p[1];
    return g;
}

// A composite glyph: components (glyph, dx, dy) as x/y words, or point numbers when matching.
std::vector<std::uint8_t> Zusammengesetzt(const std::vector<std::array<int, 4>>& teile) {
    // A contour count of -1 marks a composite.
    std::vector<std::uint8_t> g = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const auto& [glyph, a1, a2, punkte] = teile[i];
        // 0x01 makes the arguments words, 0x02 makes them offsets instead of point numbers, and
        // 0x20 announces another component. Glyph 3 below gets 0x23 for its first part and 0x01
        // for its second.
        const int flags = 0x01 | (punkte ? 0 : 0x02) | (i + 1 < teile.size() ? 0x20 : 0);
        for (int v : {flags, glyph, a1, a2}) {
            g.push_back(static_cast<std::uint8_t>(v >> 8));
            g.push_back(static_cast<std::uint8_t>(v));
        }
    }
    return g;
}

TEST(GlyphBoundsReader, GlyfContoursComponentsAndLimits) {
    const auto dreieck = Einfach({{0, 0, 1}, {100, 0, 1}, {50, 80, 1}});
    const auto nurKurven = Einfach({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
    std::vector<std::vector<std::uint8_t>> glyphen = {
        {}, dreieck, nurKurven,
        Zusammengesetzt({{1, 0, 0, 0}, {1, 1, 0, 1}}),   // 3: second triangle's point 0 on point 1
        Zusammengesetzt({{1, 0, 0, 0}, {1, 99, 0, 1}}),  // 4: parent point 99 does not exist
    };
    // 5..16: a chain of composites, each one level above the next; 16 is the triangle.
    for (int i = 5; i < 16; ++i) glyphen.push_back(Zusammengesetzt({{i + 1, 0, 0, 0}}));
    glyphen.push_back(dreieck);
    // 17..26: each level repeats the one below 40 times; the budget stops it.
    for (int i = 17; i < 27; ++i) {
        // Glyph 17 lies ten levels above the triangle at 27, a depth that glyph 6 shows to be
        // allowed. Its refusal therefore comes from the number of components and not from the
        // nesting.
        std::vector<std::array<int, 4>> teile(40, {i + 1, 0, 0, 0});
        glyphen.push_back(Zusammengesetzt(teile));
    }
    glyphen.push_back(dreieck);
    const auto bytes = GlyfSchrift(glyphen);
    const auto reader = GlyphBoundsReader::Create(TrueTypeFont::Parse(bytes));

    Aufzeichner a;
    ASSERT_TRUE(reader.TryGetOutline(2, a));
    ASSERT_EQ(a.U.size(), 1u);
    EXPECT_EQ(a.U[0].X0, 0);  // midpoint of last (0,100) and first (0,0)
    EXPECT_EQ(a.U[0].Y0, 50);
    ASSERT_EQ(a.U[0].Segmente.size(), 4u);
    // With no point on the curve, each segment ends halfway to the next control point: control (0,
    // 0) ends at (50, 0). The fourth, with control (0, 100), returns to the start at (0, 50).
    EXPECT_EQ(a.U[0].Segmente[0].P, (std::vector<double>{0, 0, 50, 0}));
    EXPECT_EQ(a.U[0].Segmente[3].P, (std::vector<double>{0, 100, 0, 50}));

    Aufzeichner m;
    ASSERT_TRUE(reader.TryGetOutline(3, m));
    ASSERT_EQ(m.U.size(), 2u);
    EXPECT_EQ(m.U[1].X0, 100);  // the child's point 0 lands on the parent's point 1
    Aufzeichner o;
    ASSERT_TRUE(reader.TryGetOutline(4, o));
    // A match against an absent point does not reject the glyph; the component is drawn unmoved.
    EXPECT_EQ(o.U[1].X0, 0);

    Aufzeichner tief;
    EXPECT_FALSE(reader.TryGetOutline(5, tief));  // the triangle lies 11 levels down
    EXPECT_TRUE(tief.U.empty());
    EXPECT_TRUE(reader.TryGetOutline(6, tief));  // ten levels are read

    Aufzeichner breit;
    EXPECT_FALSE(reader.TryGetOutline(17, breit));  // 40^10 components exceed the budget
    EXPECT_TRUE(reader.TryGetOutline(25, breit));   // 40^2 do not
}

std::vector<std::uint8_t> Tokens(std::initializer_list<int> werte) {
    std::vector<std::uint8_t> v;
    for (int w : werte) v.push_back(static_cast<std::uint8_t>(w));
    return v;
}
// Operand byte for small integers: v + 139.
constexpr int N(int v) { return v + 139; }

// Calls CreateCff directly, because Create turns the same failure into a reader without CFF and
// the text would be lost.
std::string Erstellfehler(const CffBauer& b) {
    const auto bytes = b.Schrift();
    try {
        GlyphBoundsReader::CreateCff(TrueTypeFont::Parse(bytes));
    } catch (const plattform::UngueltigeDaten& e) {
        return e.what();
    }
    return "(keine)";
}

TEST(GlyphBoundsReader, CffStructureFailuresFallBackToGlyf) {
    CffBauer b;
    b.CharStrings = {Tokens({14})};
    // An offset size must be 1 to 4 bytes.
    b.CharStringsOffSize = 5;
    EXPECT_EQ(Erstellfehler(b), "CFF: ungueltige offSize.");
    const auto bytes = b.Schrift();
    const auto reader = GlyphBoundsReader::Create(TrueTypeFont::Parse(bytes));
    EXPECT_FALSE(reader.IstCff());
    Aufzeichner a;
    EXPECT_FALSE(reader.TryGetOutline(0, a));

    // A real packs two nibbles per byte: 2, a for the decimal point, 5, f for the end. The
    // position is not needed here, so a temporary takes it.
    EXPECT_EQ(GlyphBoundsReader::ParseReal(Tokens({0x2a, 0x5f}), *std::make_unique<std::size_t>(0)), 2.5);
    std::size_t p = 0;
    // The nibble c stands for a negative exponent, so this reads 1E-2. Both bytes count as
    // consumed.
    EXPECT_DOUBLE_EQ(GlyphBoundsReader::ParseReal(Tokens({0x1c, 0x2f}), p), 0.01);
    EXPECT_EQ(p, 2u);
    p = 0;
    EXPECT_EQ(GlyphBoundsReader::ParseReal(Tokens({0xa1}), p), 0);  // ends before the end nibble
    // Byte 30 opens a real, and 12 introduces a two-byte operator, stored as 1200 plus its second
    // byte. The trailing 1 has no operator after it and yields no entry.
    const auto dict = GlyphBoundsReader::ParseDict(Tokens({30, 0x2a, 0x5f, N(-7), 12, 30, N(1)}));
    ASSERT_EQ(dict.size(), 1u);
    EXPECT_EQ(dict[0].Operator, 1230);
    EXPECT_EQ(dict[0].Operands, (std::vector<double>{2.5, -7}));
    auto dictFehler = [](std::vector<std::uint8_t> d) {
        try {
            GlyphBoundsReader::ParseDict(d);
        } catch (const plattform::UngueltigeDaten& e) {
            return std::string(e.what());
        }
        return std::string("(keine)");
    };
    EXPECT_EQ(dictFehler(Tokens({31})), "CFF: ungueltiges DICT-Byte.");
    EXPECT_EQ(dictFehler(Tokens({N(1), 12})), "CFF: abgeschnittener Escape-Operator im DICT.");
    EXPECT_EQ(dictFehler(Tokens({28, 1})), "CFF: Zugriff jenseits der Tabelle.");
    // An empty INDEX consists of its two-byte count alone, so the data after it starts at 2.
    EXPECT_EQ(GlyphBoundsReader::ReadIndex(Tokens({0, 0}), 0).second, 2);
    EXPECT_EQ(GlyphBoundsReader::Bias(1239), 107);
    EXPECT_EQ(GlyphBoundsReader::Bias(1240), 1131);
    EXPECT_EQ(GlyphBoundsReader::Bias(33900), 32768);
}

// Runs the charstring without a sink, to get at the error text that TryGetOutline reduces to
// false.
std::string Laufzeitfehler(const GlyphBoundsReader& r, int glyph) {
    try {
        r.InterpretiereGlyph(glyph, nullptr);
    } catch (const plattform::UngueltigeDaten& e) {
        return e.what();
    }
    return "(keine)";
}

TEST(GlyphBoundsReader, CharStringLimitsAndWidths) {
    CffBauer b;
    std::vector<std::uint8_t> viele;
    // The operands are never consumed, yet the expected error is the one for too many operations,
    // so pushing a number has to count as an operation.
    for (int i = 0; i < 100001; ++i) viele.push_back(N(1));
    viele.push_back(14);
    b.CharStrings = {
        Tokens({N(50), N(10), N(20), 21, N(5), N(5), 5, 14}),  // 0: width 50, move (10, 20)
        Tokens({N(10), N(20), 21, N(5), N(5), 5, 14}),         // 1: no width
        Tokens({N(-107), 10, 14}),                             // 2: calls the self-calling local subroutine
        viele,                                                 // 3: 100,001 operand tokens
        Tokens({N(40), 14}),                                   // 4: only a width
        // 5: a curve from (0, 0) to (100, 0) whose bulge reaches y = 75
        Tokens({N(0), N(0), 21, N(0), N(100), N(100), N(0), N(0), N(-100), 8, 14}),
        Tokens({N(-106), 10, 14}),  // 6: a local index outside the subroutines
    };
    // With one subroutine the bias is 107, so -107 calls number 0, this very one. The operand -106
    // in glyph 6 means number 1, which does not exist.
    b.Lokale = {Tokens({N(-107), 10, 11})};
    const auto bytes = b.Schrift();
    const auto reader = GlyphBoundsReader::Create(TrueTypeFont::Parse(bytes));
    ASSERT_TRUE(reader.IstCff());
    Aufzeichner a0, a1, a;
    ASSERT_TRUE(reader.TryGetOutline(0, a0));
    ASSERT_TRUE(reader.TryGetOutline(1, a1));
    // The extra operand before the first move is the width. Taken as a coordinate, it would put
    // the start at (50, 10).
    EXPECT_EQ(a0.U[0].X0, 10);
    EXPECT_EQ(a0.U[0].Y0, 20);
    EXPECT_EQ(a1.U[0].X0, 10);
    EXPECT_FALSE(reader.TryGetOutline(2, a));
    EXPECT_FALSE(reader.TryGetOutline(3, a));
    EXPECT_EQ(Laufzeitfehler(reader, 2), "CFF: CharString-Rekursion zu tief.");
    EXPECT_EQ(Laufzeitfehler(reader, 3), "CFF: zu viele CharString-Operationen.");
    EXPECT_EQ(Laufzeitfehler(reader, 6), "CFF: Subroutinen-Index ausserhalb.");
    // Glyph 4 has a valid charstring but no contour, which also counts as no outline.
    EXPECT_FALSE(reader.TryGetOutline(4, a));
    EXPECT_FALSE(reader.TryGetOutline(6, a));
    GlyphBoundsReader::GlyphBox box;
    ASSERT_TRUE(reader.TryGetBounds(5, box));
    // The control points reach y = 100, but at the middle of the curve y is 0.75 * 100. The box
    // has to follow the curve.
    EXPECT_EQ(box, (GlyphBoundsReader::GlyphBox{0, 0, 100, 75}));
}

TEST(GlyphBoundsReader, SeacDrawsTheAccentShifted) {
    const auto bytes = test::Lies(std::filesystem::path(orvane::orte::Testdaten) / "schriften/seac.otf");
    const auto font = TrueTypeFont::Parse(bytes);
    const auto reader = GlyphBoundsReader::Create(font);
    ASSERT_TRUE(reader.IstCff());
    // Base and accent are also read on their own as glyphs 1 and 2, so the combined glyph is
    // measured against them: the base unmoved and first, then the accent moved by (200, 50).
    Aufzeichner basis, akzent, zusammen;
    ASSERT_TRUE(reader.TryGetOutline(1, basis));
    ASSERT_TRUE(reader.TryGetOutline(2, akzent));
    ASSERT_TRUE(reader.TryGetOutline(3, zusammen));
    ASSERT_EQ(zusammen.U.size(), 2u);
    EXPECT_EQ(zusammen.U[0].X0, basis.U[0].X0);
    EXPECT_EQ(zusammen.U[1].X0, akzent.U[0].X0 + 200);
    EXPECT_EQ(zusammen.U[1].Y0, akzent.U[0].Y0 + 50);
}

}  // namespace
}  // namespace orvane::schriften
