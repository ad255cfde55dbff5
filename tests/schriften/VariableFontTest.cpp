// Variable-font instancing of TrueType outlines: Debian's Inter.var.ttf against fontTools'
// instancer, and the normalisation, avar, tuple-scalar and interpolation rules in small cases.

#include "schriften/VariableFont.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "plattform/Fehler.h"
#include "schriften/GlyfReader.h"
#include "schriften/GvarReader.h"
#include "schriften/Iup.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/Orte.h"
#include "tests/schriften/SchriftTesthilfe.h"

namespace orvane::schriften {
namespace {

const std::filesystem::path kInter = "/usr/share/fonts/truetype/inter-vf/Inter.var.ttf";

TEST(VariableFont, InterAtBoldMatchesTheReferenceInstancer) {
    // The font is an optional package; without it the test is skipped, not failed.
    if (!std::filesystem::exists(kInter)) GTEST_SKIP() << "fonts-inter-variable fehlt";
    const auto bytes = test::Lies(kInter);
    const auto font = TrueTypeFont::Parse(bytes);
    ASSERT_TRUE(VariableFont::IsVariable(*font));
    // The three numbers of an axis are minimum, default and maximum.
    EXPECT_EQ(VariableFont::Axes(*font), (std::vector<VariationAxis>{{"wght", 100, 400, 900}, {"slnt", -10, 0, 0}}));

    const auto instanz = TrueTypeFont::ParseOwnedSfnt(VariableFont::Instantiate(*font, {{"wght", 700}, {"slnt", 0}}));
    // An instance is a static font, so the tables that describe variation must be gone.
    for (const char* weg : {"fvar", "gvar", "avar", "HVAR", "MVAR", "STAT", "cvar"}) EXPECT_FALSE(instanz->Tables.contains(weg)) << weg;
    // These tables are compared byte for byte. Their offsets may differ between the two files, so
    // each side uses its own entry.
    for (const char* bleibt : {"GSUB", "GPOS", "name", "OS/2"}) {
        ASSERT_TRUE(instanz->Tables.contains(bleibt)) << bleibt;
        const auto a = font->Tables.at(bleibt), b = instanz->Tables.at(bleibt);
        EXPECT_TRUE(std::equal(font->Data.begin() + a.Offset, font->Data.begin() + a.Offset + a.Length,
                               instanz->Data.begin() + b.Offset, instanz->Data.begin() + b.Offset + b.Length))
            << bleibt;
    }
    // Each glyph has its own advance entry in the instance, with no shared last one.
    EXPECT_EQ(instanz->NumberOfHMetrics, instanz->GlyphCount);

    const GlyfReader glyf(*instanz, "kaputt");
    std::ifstream referenz(std::filesystem::path(orvane::orte::Testdaten) / "schriften" / "variabel" / "inter-700.txt");
    std::string zeile;
    int glyphen = 0;
    // A line holds the glyph index, the advance, a letter for the kind ('k' for composite) and
    // then x and y in turn for each point.
    while (std::getline(referenz, zeile)) {
        std::istringstream teile(zeile);
        std::int32_t index, vorschub;
        char art;
        teile >> index >> vorschub >> art;
        std::vector<std::int32_t> erwartet;
        // Reads numbers until the line runs out; the count is checked against the glyph below.
        for (std::int32_t v; teile >> v;) erwartet.push_back(v);
        // One unit of difference is allowed, here and for the points, to leave room for rounding.
        EXPECT_NEAR(glyf.AdvanceWidth(index), vorschub, 1) << index;
        const auto g = glyf.Read(index);
        EXPECT_EQ(g.IsComposite, art == 'k') << index;
        // Has to stop the test on a mismatch, because the loop below indexes erwartet with the
        // glyph's own point count.
        ASSERT_EQ(static_cast<std::size_t>(2 * g.PointCount), erwartet.size()) << index;
        for (std::size_t i = 0; i < static_cast<std::size_t>(g.PointCount); ++i) {
            EXPECT_NEAR(g.X[i], erwartet[2 * i], 1) << index << " " << i;
            EXPECT_NEAR(g.Y[i], erwartet[2 * i + 1], 1) << index << " " << i;
        }
        ++glyphen;
    }
    // The reference covers a fifth of the glyphs, rounded up: 11 glyphs would give 3. This also
    // fails if the file is missing, since the loop above would then compare nothing.
    EXPECT_EQ(glyphen, (font->GlyphCount + 4) / 5);

    // Without a map the default instance comes back, only re-encoded; out-of-range values clamp.
    const auto standard = TrueTypeFont::ParseOwnedSfnt(VariableFont::Instantiate(*font, {}));
    const auto schwer = VariableFont::Instantiate(*font, {{"wght", 2000}});
    // 2000 lies above the axis maximum of 900, so both calls must give identical bytes.
    EXPECT_EQ(schwer, VariableFont::Instantiate(*font, {{"wght", 900}}));
    const GlyfReader grund(*font, "kaputt"), neu(*standard, "kaputt");
    const auto a = grund.Read(36), b = neu.Read(36);
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.Y, b.Y);
}

TEST(VariableFont, NormalisationAvarAndScalars) {
    const VariationAxis wght{"wght", 100, 400, 900};
    // Each side of the default is scaled by its own length: (650 - 400) / 500 = 0.5 and (250 -
    // 400) / 300 = -0.5. 50 is first clamped to 100, which gives -1.
    EXPECT_EQ(VariableFont::Normalize(wght, 650), 0.5);
    EXPECT_EQ(VariableFont::Normalize(wght, 50), -1);
    EXPECT_EQ(VariableFont::Normalize(wght, 250), -0.5);
    const std::vector<std::pair<double, double>> karte{{-1, -1}, {0, 0}, {0.5, 11469 / 16384.0}, {1, 1}};
    EXPECT_EQ(VariableFont::RemapSegment(karte, 0.5), 11469 / 16384.0);
    // 0.75 lies halfway between the map's points 0.5 and 1, so the result lies halfway between
    // their targets, at about 0.85.
    EXPECT_NEAR(VariableFont::RemapSegment(karte, 0.75), (11469 / 16384.0 + 1) / 2, 1e-12);
    EXPECT_EQ(attrappen::Meldung<plattform::ArgumentFehler>([] { VariableFont::Normalize({"x", 2, 1, 0}, 1); }),
              "Die Achse x hat ein Minimum ueber ihrem Maximum.");

    // Limits of an intermediate region, used by the cases with Zwischen set; the others pass null
    // for both.
    const std::vector<double> start{0.2}, ende{0.8};
    struct Fall {
        double Koordinate, Gipfel;
        bool Zwischen;
        double Skalar;
    };
    // Without a region the scalar grows from 0 at the default to 1 at the peak, and is 0 on the
    // other side of the default. With one it rises from 0.2 to the peak: (0.35 - 0.2) / (0.5 -
    // 0.2) = 0.5. At the end, 0.8, it is 0 again.
    for (const auto& f : {Fall{0.5, 1.0, false, 0.5}, Fall{-0.5, 1.0, false, 0.0}, Fall{0.0, 1.0, false, 0.0},
                          Fall{0.35, 0.5, true, 0.5}, Fall{0.8, 0.5, true, 0.0}, Fall{0.5, 0.5, true, 1.0}})
        EXPECT_DOUBLE_EQ(GvarReader::Scalar({f.Koordinate}, {f.Gipfel}, f.Zwischen ? &start : nullptr,
                                            f.Zwischen ? &ende : nullptr),
                         f.Skalar)
            << f.Koordinate;
}

TEST(VariableFont, UntouchedPointsAreInterpolated) {
    // The arguments are the point, two reference points and their two shifts. Halfway between 0
    // and 100 gives the mean of 10 and 20.
    EXPECT_EQ(Iup::Segment(50, 0, 100, 10, 20), 15);
    // Outside the references a point takes the whole shift of the nearer one. The references may
    // come in falling order, as in the next line.
    EXPECT_EQ(Iup::Segment(-20, 0, 100, 10, 20), 10);
    EXPECT_EQ(Iup::Segment(130, 100, 0, 20, 10), 20);
    // References at the same place with different shifts give no direction to interpolate in, so
    // the point stays.
    EXPECT_EQ(Iup::Segment(5, 7, 7, 1, 2), 0);
    // One contour of four points, 0 and 2 touched; another of two points, one touched.
    MutableGlyph g;
    g.EndPoints = {3, 5};
    g.PointCount = 6;
    // Six real points and four extra ones behind them; the extra ones belong to no contour.
    g.X = {0, 50, 100, -20, 7, 9, 0, 0, 0, 0};
    g.Y = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<double> dx(10), dy(10);
    std::vector<bool> beruehrt(10);
    dx[0] = 10, dx[2] = 20, dx[4] = 3;
    beruehrt[0] = beruehrt[2] = beruehrt[4] = true;
    Iup::Interpolate(g, dx, dy, beruehrt, "kaputt");
    // Point 1 at 50 gets 15, and point 3 at -20 lies below both references and gets 10. In the
    // second contour the only touched point passes its shift of 3 to the other. The four extra
    // entries stay 0.
    EXPECT_EQ(dx, (std::vector<double>{10, 15, 20, 10, 3, 3, 0, 0, 0, 0}));
    // Point 6 would be the seventh of six, so the contour ends outside the glyph. The message is
    // the text passed in.
    g.EndPoints = {3, 6};
    EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([&] { Iup::Interpolate(g, dx, dy, beruehrt, "kaputt"); }),
              "kaputt");
}

TEST(VariableFont, RefusalsAndDamagedData) {
    const auto cffBytes = test::Lies(test::kCantarell);
    const auto cff = TrueTypeFont::Parse(cffBytes);
    // Stands before the skip below, so the refusal is tested even without the Inter font.
    EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([&] { VariableFont::Instantiate(*cff, {}); }),
              "Keine instanzierbare Variable Font (fvar/gvar/glyf noetig).");
    if (!std::filesystem::exists(kInter)) GTEST_SKIP() << "fonts-inter-variable fehlt";
    auto bytes = test::Lies(kInter);
    const auto font = TrueTypeFont::Parse(bytes);
    // The glyph variation data array pointing past the end of the font.
    const auto gvar = static_cast<std::size_t>(font->Tables.at("gvar").Offset);
    // 0x7F7F7F7F is still positive as a signed 32-bit number but far beyond the end of the file.
    // Parse accepts it; only instancing follows the offset.
    for (std::size_t k = 0; k < 4; ++k) bytes[gvar + 16 + k] = 0x7F;
    const auto kaputt = TrueTypeFont::Parse(bytes);
    EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([&] { VariableFont::Instantiate(*kaputt, {{"wght", 700}}); }),
              VariationsdatenBeschaedigt);
    // A cmap that reads past its own table length into the next table: the copy would not parse.
    for (const char* name : {"cmap-ueber-tabelle.ttf", "cff2-ueber-tabelle.otf"}) {
        const auto ueber = test::Lies(std::filesystem::path(orvane::orte::Testdaten) / "schriften" / "variabel" / name);
        const auto ueberFont = TrueTypeFont::Parse(ueber);
        EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([&] { VariableFont::Instantiate(*ueberFont, {{"wght", 700}, {"slnt", -5}}); }),
                  VariationsdatenBeschaedigt)
            << name;
    }
    // A point moved outside 16 bits cannot be written back.
    MutableGlyph g = MutableGlyph::Empty(0);
    g.IsEmpty = false;
    g.NumberOfContours = 1;
    g.EndPoints = {0};
    g.PointCount = 1;
    g.OnCurve = {true};
    // One real point and four extra ones. 40000 is above 32767, the largest signed 16-bit value.
    g.X = {40000, 0, 0, 0, 0};
    g.Y = {0, 0, 0, 0, 0};
    EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([&] { g.Encode(VariationsdatenBeschaedigt); }),
              VariationsdatenBeschaedigt);
}

// The axis records as the table names them, read one checked field at a time.
std::vector<VariationAxis> AchsenSchlicht(std::span<const std::uint8_t> font, std::int64_t fvar) {
    // Uses the same message as the parser's reader, so the test below can compare the texts for
    // equality.
    const plattform::BigEndianLeser l(font, "sfnt: Lesezugriff jenseits der Datei.");
    std::vector<VariationAxis> achsen;
    for (std::int64_t i = 0; i < l.U16(fvar + 8); ++i) {
        // Record i starts at the array offset plus i times the stated record size, whatever that
        // size is. Only its first 16 bytes are read: the tag and three 16.16 numbers, where 0,
        // 100, 0, 0 becomes 6553600 / 65536 = 100.
        const std::int64_t a = fvar + l.U16(fvar + 4) + l.U16(fvar + 10) * i;
        const auto tag = l.Bytes(a, 4);
        achsen.push_back({std::string(tag.begin(), tag.end()), l.S32(a + 4) / 65536.0, l.S32(a + 8) / 65536.0,
                          l.S32(a + 12) / 65536.0});
    }
    return achsen;
}

TEST(VariableFont, AxisRecordsOfAnySizeAndCount) {
    // Two records of 20 bytes; the cases overlap them (sizes below 16, even 0) or let the last
    // ones run past the end of the font.
    const std::vector<std::uint8_t> datensaetze = {'w', 'g', 'h', 't', 0, 100, 0, 0, 1, 144, 0, 0, 3, 132, 0, 0, 0, 0, 1, 2,
                                                   's', 'l', 'n', 't', 255, 246, 0x80, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 1, 3};
    struct Fall {
        std::uint16_t Anzahl, Groesse;
    };
    // Size 0 reads the first record again and again. With 9 records of 3 bytes the last one ends
    // at 8 * 3 + 16 = 40, exactly the end of the data. A third record of 20 bytes starts there and
    // reads on into head, and 65535 records of 1 byte leave the file.
    for (const Fall f : {Fall{2, 20}, Fall{0, 20}, Fall{3, 0}, Fall{65535, 0}, Fall{4, 6}, Fall{9, 3}, Fall{3, 20}, Fall{65535, 1}}) {
        // A 16-byte header whose array offset is 16, so the records follow directly. Together with
        // their 40 bytes the table is 56 long and needs no padding before head.
        std::vector<std::uint8_t> fvar = {0, 1, 0, 0, 0, 16, 0, 2, static_cast<std::uint8_t>(f.Anzahl >> 8),
                                          static_cast<std::uint8_t>(f.Anzahl), static_cast<std::uint8_t>(f.Groesse >> 8),
                                          static_cast<std::uint8_t>(f.Groesse), 0, 0, 0, 0};
        fvar.insert(fvar.end(), datensaetze.begin(), datensaetze.end());
        std::vector<std::uint8_t> head(54);
        head[18] = 4;  // unitsPerEm 1024
        // fvar sorts first: a record past its end reads the head table, one past the file's end fails.
        const auto bytes = SfntWriter::Write(0x00010000, {{"fvar", fvar}, {"head", head}, {"hhea", std::vector<std::uint8_t>(36)},
                                                          {"maxp", std::vector<std::uint8_t>(6)}});
        const auto font = TrueTypeFont::Parse(bytes);
        // Holds the message of the plain reader, or "(kein Fehler)" if it read all records. Axes
        // must fail or succeed in the same cases.
        const auto erwartet = attrappen::Meldung<plattform::UngueltigeDaten>([&] { AchsenSchlicht(bytes, font->Tables.at("fvar").Offset); });
        EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([&] { VariableFont::Axes(*font); }), erwartet)
            << f.Anzahl << " x " << f.Groesse;
        // A case that is meant to fail has no axes to compare.
        if (erwartet != "(kein Fehler)") continue;
        const auto achsen = VariableFont::Axes(*font);
        EXPECT_EQ(achsen, AchsenSchlicht(bytes, font->Tables.at("fvar").Offset)) << f.Anzahl << " x " << f.Groesse;
        EXPECT_EQ(achsen.size(), f.Anzahl);
        if (f.Groesse == 20 && f.Anzahl == 2) {
            // The bytes 255, 246, 0x80, 0 are -10 + 0.5 = -9.5, and 0, 0, 0x40, 0 are 0.25, so
            // sign and fraction are both covered.
            EXPECT_EQ(achsen, (std::vector<VariationAxis>{{"wght", 100, 400, 900}, {"slnt", -9.5, 0, 0.25}}));
        }
    }
}

}  // namespace
}  // namespace orvane::schriften
