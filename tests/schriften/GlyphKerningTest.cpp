/*
 * Checks pair kerning and ligature substitution on small fonts assembled in memory. Table builders
 * produce GPOS, kern or GSUB bytes, Baue wraps them into a font, and Build reads that font into an
 * object queried with Between or Apply. A null result from Build means that the font has nothing
 * usable for the request, which the tests keep apart from a pair whose value is 0. Further cases
 * feed Build damaged or inflated tables and check what is kept of them.
 */
#include <gtest/gtest.h>

#include "schriften/GlyphKerning.h"
#include "schriften/GlyphSubstitution.h"
#include "schriften/OpenTypeLayout.h"
#include "tests/attrappen/OpenTypeBauer.h"

namespace orvane::schriften {
namespace {

using namespace orvane::attrappen;

TrueTypeFont::Zeiger Mit(std::vector<SfntWriter::Tabelle> tabellen) {
    return Baue({.Cmap = {{'a', 1}}, .Advances = std::vector<std::int32_t>(12, 500), .Tabellen = std::move(tabellen)});
}

TEST(GlyphKerning, GposBeforeKernAndClassPairs) {
    // Lookups 0 to 2 belong to two entries of the same feature and are merged; lookup 3 hangs on
    // liga alone, so its pair (1, 4) must not kern. Among single pairs the later lookup wins,
    // giving (1, 3) the value -25 instead of -20.
    const Bytes gpos = Layout({{"kern", {0, 1}}, {"kern", {2}}, {"liga", {3}}},
                              {{2, {PairPos1({{1, 2, -10}, {1, 3, -20}})}},
                               {2, {PairPos1({{1, 3, -25}}), PairPos2({5, 6}, {{6, 1}}, {{7, 1}}, {{0, 0}, {0, -70}}),
                                    PairPos2({6}, {{6, 1}}, {{7, 2}}, {{0, 0, 0}, {0, 0, -90}})}},
                               {2, {PairPos1({{8, 9, 40}})}},
                               {2, {PairPos1({{1, 4, -99}})}}});
    const auto k = GlyphKerning::Build(*Mit({{"GPOS", gpos}, {"kern", Kern({{1, 2, -5}, {5, 7, -6}, {1, 5, -7}, {1, 5, -8}})}}));
    ASSERT_NE(k, nullptr);
    struct Fall {
        std::int32_t L, R, Wert;
        const char* Name;
    };
    // The order of sources is single GPOS pairs, then kern, then class pairs. Class subtables are
    // tried in turn, so (6, 7) gets -70 from the first and never reaches -90. Within kern the
    // earlier entry stays, unlike in GPOS.
    const Fall faelle[] = {
        {1, 2, -10, "GPOS Format 1 vor kern"},
        {1, 3, -25, "die später gelesene Subtabelle"},
        {8, 9, 40, "dieselbe Funktion unter zwei Einträgen"},
        {1, 4, 0, "andere Funktion"},
        {6, 7, -70, "Klassenpaar"},
        {5, 7, -6, "kern vor Klassenpaaren"},
        {1, 5, -7, "in kern gewinnt das erste"},
        {6, 1, 0, "rechts ohne Klasse: Klasse 0"},
    };
    for (const auto& f : faelle) EXPECT_EQ(k->Between(f.L, f.R), f.Wert) << f.Name;
}

TEST(GlyphKerning, SecondClassTableWhenTheFirstGivesZeroOrItsClassIsOutOfRange) {
    // The first subtable gives 0 for (6, 7); the second's class 2 lies beyond its declared count.
    const Bytes gpos = Layout({{"kern", {0}}}, {{2, {PairPos2({6}, {{6, 1}}, {{7, 1}, {8, 1}}, {{0, 0}, {0, 0}}),
                                                       PairPos2({6}, {{6, 1}}, {{7, 1}, {8, 2}}, {{0, 0}, {0, -33}})}}});
    const auto k = GlyphKerning::Build(*Mit({{"GPOS", gpos}}));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Between(6, 7), -33);
    // The declared columns are classes 0 and 1. Unchecked, row 1 and class 2 would give index 4 in
    // a matrix of four values.
    EXPECT_EQ(k->Between(6, 8), 0);
}

TEST(GlyphKerning, NegativeValuesAndDamage) {
    // A stored 0xFFF6 is -10.
    EXPECT_EQ(GlyphKerning::Build(*Mit({{"kern", Kern({{1, 2, 0xFFF6}})}}))->Between(1, 2), -10);
    EXPECT_EQ(GlyphKerning::Build(*Mit({})), nullptr);
    // A pair table reached through liga alone is no kerning.
    EXPECT_EQ(GlyphKerning::Build(*Mit({{"GPOS", Layout({{"liga", {0}}}, {{2, {PairPos1({{1, 2, -10}})}}})}})), nullptr);
    // A truncated GPOS keeps what it read and loses the kern table.
    Bytes kaputt = Layout({{"kern", {0, 1}}}, {{2, {PairPos1({{1, 2, -10}})}}, {2, {PairPos1({{3, 4, -10}})}}});
    // Bytes 8 and 9 of the GPOS header hold the offset of the lookup list. The list starts with a
    // two-byte count, so its second entry lies at +4.
    const std::size_t lookupListe = static_cast<std::size_t>((kaputt[8] << 8) | kaputt[9]);
    Setze16(kaputt, lookupListe + 4, 0xFFF0);  // the second lookup lies past the end of the file
    const auto k = GlyphKerning::Build(*Mit({{"GPOS", kaputt}, {"kern", Kern({{5, 6, -1}})}}));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Between(1, 2), -10);
    // Without the damage this would be -1 from the kern table, which is not used once reading GPOS
    // has failed.
    EXPECT_EQ(k->Between(5, 6), 0);
}

TEST(GlyphKerning, SharedPairSetsStoreNoMoreThanTheBytesHold) {
    // 2,000 covered glyphs whose PairSets all point at one PairSet of 2,000 pairs: 4 million
    // pairs if expanded, far more than the few kilobytes of the table hold.
    std::vector<std::int32_t> glyphen;
    for (int g = 0; g < 2000; ++g) glyphen.push_back(g);
    Bytes set;
    U16(set, 2000);
    for (int g = 0; g < 2000; ++g) U16(set, g), U16(set, -1);
    Bytes pp;
    // Format 1, a coverage offset still at 0, an advance in the first value record, nothing in the
    // second, and 2000 PairSets.
    U16(pp, 1), U16(pp, 0), U16(pp, 4), U16(pp, 0), U16(pp, 2000);
    const std::size_t setAb = 10 + 2 * 2000;
    // Every entry points to byte 4010, just past the 10 header bytes and the 4000 bytes of
    // offsets.
    for (int i = 0; i < 2000; ++i) U16(pp, static_cast<std::int32_t>(setAb));
    Haenge(pp, set);
    Anhaengen(pp, 2, 0, Coverage(glyphen));
    const auto font = Baue({.Cmap = {{'a', 1}}, .Advances = std::vector<std::int32_t>(2000, 500),
                            .Tabellen = {{"GPOS", Layout({{"kern", {0}}}, {{2, {pp}}})}}});
    const auto k = GlyphKerning::Build(*font);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Between(0, 5), -1);
    // The first glyph's pairs are kept, but by the last one the limit has been reached; its pair
    // is dropped and reads as 0.
    EXPECT_EQ(k->Between(1999, 1999), 0);
}

TEST(GlyphKerning, ClassMatrixBeyondTheBytesIsNotAllocated) {
    Bytes pp;
    // The two class counts ask for 65535 * 65535 values, over 4 billion, while no matrix data
    // follows. The subtable must be skipped before memory is requested, which leaves no kerning
    // and a null result.
    U16(pp, 2), U16(pp, 0), U16(pp, 4), U16(pp, 0), U16(pp, 0), U16(pp, 0), U16(pp, 65535), U16(pp, 65535);
    Anhaengen(pp, 2, 0, Coverage({1}));
    Anhaengen(pp, 8, 0, ClassDef({{1, 1}}));
    Anhaengen(pp, 10, 0, ClassDef({{2, 1}}));
    EXPECT_EQ(GlyphKerning::Build(*Mit({{"GPOS", Layout({{"kern", {0}}}, {{2, {pp}}})}})), nullptr);
}

TEST(GlyphKerning, ClassMapLaterRecordsWinAndClassZeroClears) {
    // Format 2: 2..5 class 1, then 4 class 0 and 5..6 class 3 over it. Format 1 from glyph 3: 0, 2.
    Bytes zwei;
    U16(zwei, 2), U16(zwei, 3);
    U16(zwei, 2), U16(zwei, 5), U16(zwei, 1);
    U16(zwei, 4), U16(zwei, 4), U16(zwei, 0);
    U16(zwei, 5), U16(zwei, 6), U16(zwei, 3);
    Bytes eins;
    U16(eins, 1), U16(eins, 3), U16(eins, 2), U16(eins, 0), U16(eins, 2);
    auto klassen = [](const Bytes& b) {
        const auto tabelle = OpenTypeLayout::ClassMap(plattform::BigEndianLeser(b, ""), 0);
        std::vector<int> aus;
        // The table may end before glyph 8; a glyph beyond its end counts as class 0.
        for (std::size_t g = 0; g < 9; ++g) aus.push_back(g < tabelle.size() ? tabelle[g] : 0);
        return aus;
    };
    // Glyphs 2 to 5 first get class 1, then 4 is cleared, and 5 and 6 become 3.
    EXPECT_EQ(klassen(zwei), (std::vector<int>{0, 0, 1, 1, 0, 3, 3, 0, 0}));
    EXPECT_EQ(klassen(eins), (std::vector<int>{0, 0, 0, 0, 2, 0, 0, 0, 0}));
}

using Runs = std::vector<GlyphSubstitution::Run>;

TEST(GlyphSubstitution, MergesLigatures) {
    const Bytes gsub = Layout({{"liga", {0}}, {"rlig", {1}}},
                              {{4, {LigatureSubst({{{1, 1}, 10}, {{1, 1, 2}, 11}, {{4, 5}, 12}, {{12, 6}, 13}, {{7}, 8}})}},
                               {7, {[] {
                                    Bytes e;
                                    // The extension header holds format 1, the wrapped type 4 and
                                    // a 32-bit offset. The offset 8 is the header's own length, so
                                    // the ligature table follows directly.
                                    U16(e, 1), U16(e, 4), U32(e, 8);
                                    Haenge(e, LigatureSubst({{{3, 4}, 20}}));
                                    return e;
                                }()}}});
    const auto font = Mit({{"GSUB", gsub}});
    const auto liga = GlyphSubstitution::Build(*font);
    ASSERT_NE(liga, nullptr);
    struct Fall {
        std::vector<std::int32_t> Ein;
        Runs Aus;
        const char* Name;
    };
    // A run holds the resulting glyph, the index of its first input glyph and the number of inputs
    // it covers. For 4, 5, 6 the first two merge into 12, which then merges with 6 into 13, so the
    // run covers three inputs from index 0.
    const Fall faelle[] = {
        {{1, 1, 2}, {{11, 0, 3}}, "die längste Ligatur zuerst"},
        {{3, 4, 5}, {{3, 0, 1}, {12, 1, 2}}, "Ligatur ab dem zweiten Glyph"},
        {{4, 5, 6}, {{13, 0, 3}}, "eine Ligatur beginnt die nächste"},
        {{7, 7}, {{8, 0, 1}, {8, 1, 1}}, "eine Komponente"},
        {{1, 9, 1}, {{1, 0, 1}, {9, 1, 1}, {1, 2, 1}}, "nicht über andere Glyphen"},
        {{}, {}, "leer"},
    };
    for (const auto& f : faelle) EXPECT_EQ(liga->Apply(f.Ein), f.Aus) << f.Name;
    // Asking for rlig selects the extension lookup. The default set left 3, 4 unmerged above, so
    // this ligature shows both the choice of feature and the unwrapping.
    const auto rlig = GlyphSubstitution::Build(*font, {"rlig"});
    ASSERT_NE(rlig, nullptr);
    EXPECT_EQ(rlig->Apply(std::vector<std::int32_t>{3, 4}), (Runs{{20, 0, 2}}));
    EXPECT_EQ(GlyphSubstitution::Build(*font, {"smcp"}), nullptr);
    EXPECT_EQ(GlyphSubstitution::Build(*Mit({})), nullptr);
}

}  // namespace
}  // namespace orvane::schriften
