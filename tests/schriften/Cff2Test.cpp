// CFF2 variable fonts: a two-master font of fontTools' varLib instanced between its masters and
// written as a static CFF font; DICT, INDEX, blend and number-encoding rules in small cases.

#include <gtest/gtest.h>

#include <filesystem>

#include "plattform/Fehler.h"
#include "schriften/Cff2CharstringInterpreter.h"
#include "schriften/Cff2Instancer.h"
#include "schriften/Cff2StaticFontBuilder.h"
#include "schriften/Cff2Tables.h"
#include "schriften/GlyphBoundsReader.h"
#include "schriften/SfntWriter.h"
#include "schriften/VariableFont.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/Orte.h"
#include "tests/schriften/SchriftTesthilfe.h"

namespace orvane::schriften {
namespace {

// Checks the path from a CFF2 variable font to a static CFF one, first as a whole and then piece
// by piece. The opening test instances a fixture, parses the result again and reads its outline,
// so parser, interpreter, blending and writer must agree. The later tests feed hand-written byte
// arrays to single stages, where spans and offsets count from the start of the array. Damaged
// input has two expected outcomes: an exact error message, or a quiet fallback value.
const std::filesystem::path kCff2 = std::filesystem::path(orvane::orte::Testdaten) / "schriften" / "variabel" / "cff2.otf";

// Keeps the end point of each segment and drops curve control points, so a curve and a line to the
// same point look alike here.
struct Linien : IGlyphOutlineSink {
    std::vector<std::pair<double, double>> Punkte;
    void MoveTo(double x, double y) override { Punkte.emplace_back(x, y); }
    void LineTo(double x, double y) override { Punkte.emplace_back(x, y); }
    void CubicTo(double, double, double, double, double x, double y) override { Punkte.emplace_back(x, y); }
};

TEST(Cff2, InstanceBetweenTheMastersIsTheirMidpoint) {
    const auto bytes = test::Lies(kCff2);
    const auto font = TrueTypeFont::Parse(bytes);
    const auto instanz = TrueTypeFont::ParseOwnedSfnt(VariableFont::Instantiate(*font, {{"wght", 500}}));
    std::vector<std::string> tags;
    // Tables are compared in iteration order, which puts capitals before small letters. The list
    // holds "CFF " and no variation tables, so the instance is fully static.
    for (const auto& [tag, eintrag] : instanz->Tables) tags.push_back(tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"CFF ", "OS/2", "cmap", "head", "hhea", "hmtx", "maxp", "name", "post"}));
    // An sfnt file whose head table carries the right checksum adjustment sums to this constant as
    // a whole.
    EXPECT_EQ(SfntWriter::Checksum(instanz->Data, 0, instanz->Data.size()), 0xB1B0AFBAu);
    // For 9 tables the largest power of two is 8, and 8 * 16 = 128.
    EXPECT_EQ(instanz->Data[6] << 8 | instanz->Data[7], 128);  // searchRange

    Linien linien;
    const auto leser = GlyphBoundsReader::Create(instanz);
    ASSERT_TRUE(leser.TryGetOutline(instanz->GidForCodepoint('A'), linien));
    // Masters: a box 200 x 600 and 600 x 700 from x = 100; halfway: 400 x 650.
    EXPECT_EQ(linien.Punkte, (std::vector<std::pair<double, double>>{{100, 0}, {500, 0}, {500, 650}, {100, 650}}));
    // At the axis minimum the default master comes back.
    const auto duenn = TrueTypeFont::ParseOwnedSfnt(VariableFont::Instantiate(*font, {{"wght", 0}}));
    GlyphBoundsReader::GlyphBox kasten;
    ASSERT_TRUE(GlyphBoundsReader::Create(duenn).TryGetBounds(duenn->GidForCodepoint('A'), kasten));
    EXPECT_EQ(kasten, (GlyphBoundsReader::GlyphBox{100, 0, 300, 600}));
}

TEST(Cff2, BlendAndVariationData) {
    // a = 100, delta 10, count 1, blend; then the result as an rmoveto.
    const std::vector<std::uint8_t> tabelle{239, 149, 140, 16, 139, 21, 14};
    Cff2Tables t;
    t.CharStrings = {{0, 7}};
    t.LocalSubrs = {{}};
    // One inner list per variation data set, one scalar per region. With 0.5 the blend gives 100 +
    // 10 * 0.5 = 105.
    const std::vector<std::vector<double>> halb{{0.5}};
    const auto umriss = Cff2CharstringInterpreter(tabelle, t, halb).Run(0);
    // The charstring has no closing operator; the interpreter adds the Close itself.
    ASSERT_EQ(umriss.Commands.size(), 2u);
    EXPECT_EQ(*umriss.Commands[0].Points, (Cff2PathCommand::Punkte{{105, 0}}));
    EXPECT_EQ(umriss.Commands[1].Kind, Cff2PathKind::Close);

    EXPECT_EQ(Cff2VarStore::SupportScalar({{0, 1, 1}}, {0.5}), 0.5);
    // A peak of 0 takes the first axis out of the product, so its 0.9 has no effect.
    EXPECT_EQ(Cff2VarStore::SupportScalar({{0, 0, 1}, {0, 1, 1}}, {0.9, 0.25}), 0.25);
    // 0.25 is halfway from 0 to 0.5, hence halfway from 0 to 0.8. Below the first knot the value
    // is not clamped to -1.
    EXPECT_EQ(Cff2Instancer::PiecewiseMap({-1, 0, 0.5, 1}, {-1, 0, 0.8, 1}, 0.25), 0.4);
    EXPECT_EQ(Cff2Instancer::PiecewiseMap({-1, 0, 0.5, 1}, {-1, 0, 0.8, 1}, -1.2), -1.2);

    // A self-calling subroutine stops at depth 65; an operation count past 100,000 fails.
    const std::vector<std::uint8_t> endlos{32, 10, 11};  // -107 callsubr: subroutine 0 calls itself
    Cff2Tables s;
    s.CharStrings = {{0, 2}};
    s.LocalSubrs = {{{0, 3}}};
    // Too deep a recursion ends without an error, unlike the operation limit below.
    EXPECT_TRUE(Cff2CharstringInterpreter(endlos, s, {}).Run(0).Commands.empty());
    std::vector<std::uint8_t> lang(200'001, 139);
    Cff2Tables l;
    l.CharStrings = {{0, static_cast<std::int64_t>(lang.size())}};
    // Zeros and rlineto operators alternate, one byte each: 100,001 numbers and 100,000 operators.
    for (std::size_t i = 1; i < lang.size(); i += 2) lang[i] = 5;  // 0 rlineto ...
    EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([&] { Cff2CharstringInterpreter(lang, l, {}).Run(0); }),
              "CFF2: zu viele CharString-Operationen.");
}

TEST(Cff2, TablesAndRefusals) {
    // Top DICT with only CharStrings.
    const std::vector<std::uint8_t> nurCharStrings{2, 0, 5, 0, 2, 139, 17};
    EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([&] { Cff2Tables::Parse(nurCharStrings); }),
              "CFF2: CharStrings/FDArray fehlt.");
    // A real number reads as 0 and the DICT goes on; a cut int32 keeps what came before.
    const auto dict = Cff2Tables::ParseDict(std::vector<std::uint8_t>{30, 0x1a, 0x2f, 17, 140, 24, 29, 0, 0});
    // The real is 1.2 in nibbles and ends at the f nibble, so reading must resume exactly at
    // operator 17.
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict[0].Operands, (std::vector<double>{0}));
    EXPECT_EQ(dict[1].Operands, (std::vector<double>{1}));
    const std::vector<std::uint8_t> index{0, 0, 0, 1, 1, 0, 1};
    // INDEX offsets count from 1, so the first offset 0 points before the object data.
    EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([&] { Cff2Tables::ReadIndex32(index, 0); }),
              "CFF2: INDEX-Objekt jenseits der Tabelle.");
    // The first two bytes are the length field; the format follows at byte 2.
    const std::vector<std::uint8_t> store{0, 0, 0, 2};
    EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([&] { Cff2VarStore::Parse(store, 0); }),
              "CFF2: unbekanntes ItemVariationStore-Format 2.");
    // Format 4 is cut inside its range count, and every glyph falls back to font DICT 0.
    EXPECT_EQ(Cff2Tables::ParseFdSelect(std::vector<std::uint8_t>{4, 0, 1}, 0, 3), (std::vector<std::int32_t>{0, 0, 0}));
}

TEST(Cff2, StaticFontPieces) {
    // Values on both sides of each length limit: one byte up to 107, two up to 1131, three for the
    // rest of the 16-bit range.
    for (auto [zahl, laenge] : {std::pair{0, 1u}, {107, 1u}, {108, 2u}, {-108, 2u}, {1131, 2u}, {1132, 3u}, {-32768, 3u}}) {
        Cff2StaticFontBuilder::Bytes b;
        Cff2StaticFontBuilder::EncodeNumber(b, zahl);
        EXPECT_EQ(b.size(), laenge) << zahl;
    }
    // 40000 does not fit the 16 integer bits of the fixed form.
    Cff2StaticFontBuilder::Bytes b;
    EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([&] { Cff2StaticFontBuilder::EncodeNumber(b, 40000); }),
              "CFF2: der Wert 40000 passt nicht in 16 Bit.");
    EXPECT_EQ(Cff2StaticFontBuilder::SanitizeName("My Font (Bold)"), "MyFontBold");
    EXPECT_EQ(Cff2StaticFontBuilder::SanitizeName("   "), "Instanced");
    // The width comes first: (248 - 247) * 256 + 236 + 108 = 600, then endchar.
    EXPECT_EQ(Cff2StaticFontBuilder::EncodeCharString({}, 600), (Cff2StaticFontBuilder::Bytes{248, 236, 14}));
    const auto punkt = std::make_shared<const Cff2PathCommand::Punkte>(Cff2PathCommand::Punkte{{10.5, -10.5}});
    // Halves round upwards, not away from zero: 10.5 becomes 11 (byte 150) and -10.5 becomes -10
    // (byte 129).
    EXPECT_EQ(Cff2StaticFontBuilder::EncodeCharString({{{Cff2PathKind::Move, punkt}}}, 0),
              (Cff2StaticFontBuilder::Bytes{139, 150, 129, 21, 14}));
    // An empty INDEX is its two-byte count alone, with no offset size or offsets.
    EXPECT_EQ(Cff2StaticFontBuilder::EncodeIndex({}), (Cff2StaticFontBuilder::Bytes{0, 0}));
    // Glyph 0 is implied in a charset, so one glyph leaves just the format byte.
    EXPECT_EQ(Cff2StaticFontBuilder::BuildCharset(1), (Cff2StaticFontBuilder::Bytes{0}));
}

}  // namespace
}  // namespace orvane::schriften
