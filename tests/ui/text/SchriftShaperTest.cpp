// The script shapers: Arabic joining, the Indic syllable model and Thai mark placement.
#include <gtest/gtest.h>

#include "plattform/Datei.h"
#include "tests/attrappen/OpenTypeBauer.h"
#include "ui/text/satz/ArabicJoiner.h"
#include "ui/text/satz/ArabicShaper.h"
#include "ui/text/satz/BrahmicShaper.h"
#include "ui/text/satz/DevanagariShaper.h"
#include "ui/text/satz/TextShaper.h"
#include "ui/text/satz/ThaiShaper.h"

namespace orvane::ui {
namespace {

using namespace orvane::attrappen;
using Ids = std::vector<std::int32_t>;
using Glyphen = std::vector<ShapedGlyph>;
using F = JoiningForm;

// Each row lists code points in logical order with the form expected for each. FATHA (0x64E) is
// transparent: it gets None, and the BEH on either side still join as Initial and Final. ZWNJ
// breaks the join and counts as Isolated, while ZWJ and tatweel (0x640) get None yet make their
// neighbour join. DAL (0x62F) joins only to the letter before it, so a BEH after it stays
// Isolated.
TEST(ArabicJoiner, Forms) {
    struct Fall {
        Ids Text;
        std::vector<JoiningForm> Formen;
    };
    const Fall faelle[] = {
        {{0x644, 0x627}, {F::Initial, F::Final}},
        {{0x628, 0x64E, 0x628}, {F::Initial, F::None, F::Final}},
        {{0x628, 0x200C, 0x628}, {F::Isolated, F::Isolated, F::Isolated}},
        {{0x628, 0x200D}, {F::Initial, F::None}},
        {{0x628, 0x640, 0x628}, {F::Initial, F::None, F::Final}},
        {{0x628, 0x62F}, {F::Initial, F::Final}},
        {{0x62F, 0x628}, {F::Isolated, F::Isolated}},
        {{0x628, 0x628, 0x628}, {F::Initial, F::Medial, F::Final}},
    };
    for (const auto& f : faelle) EXPECT_EQ(ArabicJoiner::Join(f.Text), f.Formen) << f.Text.size();
}

// BEH 1, its forms 11 (isol) 12 (init) 13 (medi) 14 (fina); LAM 2 (init 22), ALEF 3 (fina 33);
// FATHA 4 a mark; LAM-ALEF ligature 40 through "rlig".
schriften::TrueTypeFont::Zeiger ArabischeSchrift() {
    // The number beside each feature is an index into the lookup list that follows. "rlig" matches
    // 22 and 33, the joined forms, and not the nominal ids 2 and 3, so ligature 40 appears only if
    // "init" and "fina" have been applied before it.
    const Bytes gsub = Layout({{"isol", {0}}, {"init", {1}}, {"medi", {2}}, {"fina", {3}}, {"rlig", {4}}},
                              {{1, {SingleSubst2({{1, 11}})}},
                               {1, {SingleSubst2({{1, 12}, {2, 22}})}},
                               {1, {SingleSubst2({{1, 13}})}},
                               {1, {SingleSubst2({{1, 14}, {3, 33}})}},
                               {4, {LigatureSubst({{{22, 33}, 40}})}}});
    // FATHA 4 has its anchor at (100, 50) and the initial BEH 12 at (400, 600). Placing one on the
    // other gives the offset (400 - 100, 600 - 50) = (300, 550) that the positioned case expects.
    // Nominal BEH 1 has no anchor.
    const Bytes gpos = Layout({{"mark", {0}}}, {{4, {MarkAttach({{4, 0, 100, 50}}, {{12, {{400, 600}}}, {14, {{300, 650}}}})}}});
    return Baue({.Cmap = {{0x628, 1}, {0x644, 2}, {0x627, 3}, {0x64E, 4}, {0x200C, 5}},
                 .Advances = std::vector<std::int32_t>(41, 500),
                 .Tabellen = {{"GSUB", gsub}, {"GPOS", gpos}}});
}

TEST(ArabicShaper, FormsLigaturesAndMarks) {
    const auto font = ArabischeSchrift();
    const auto s = ArabicShaper::For(font);
    struct Fall {
        const char* Name;
        Ids Text;
        Ids Glyphen, Cluster;
    };
    // A cluster is the index of the code point a glyph came from, and a ligature takes that of its
    // first letter, so LAM ALEF leaves a single 0. ZWNJ is mapped to glyph 5 and therefore stays
    // in the output.
    const Fall faelle[] = {
        {"BEH FATHA BEH", {0x628, 0x64E, 0x628}, {12, 4, 14}, {0, 1, 2}},
        {"BEH ZWNJ BEH", {0x628, 0x200C, 0x628}, {11, 5, 11}, {0, 1, 2}},
        {"LAM ALEF", {0x644, 0x627}, {40}, {0}},
    };
    for (const auto& f : faelle) {
        Ids cluster;
        EXPECT_EQ(s.ShapeTracked(f.Text, &cluster), f.Glyphen) << f.Name;
        EXPECT_EQ(cluster, f.Cluster) << f.Name;
    }
    Ids cluster;
    EXPECT_EQ(s.ShapePositionedTracked(Ids{0x628, 0x64E, 0x628}, &cluster),
              (Glyphen{{12, 500, 0, 0, 0}, {4, 500, 300, 550, 0}, {14, 500, 0, 0, 0}}));
    // A FATHA at the start stays unplaced.
    EXPECT_EQ(s.ShapePositionedTracked(Ids{0x64E, 0x628}, nullptr), (Glyphen{{4, 500, 0, 0, 0}, {11, 500, 0, 0, 0}}));
    // Through the shaper: LAM ALEF at level 1 is one glyph of cluster 0.
    EXPECT_EQ(TextShaper::ShapeVisual(Ids{0x644, 0x627}, font, 1, true), (Glyphen{{40, 500, 0, 0, 0}}));
    // Without GSUB the nominal glyphs.
    const auto nackt = Baue({.Cmap = {{0x628, 1}}, .Advances = {0, 500}});
    cluster.clear();
    EXPECT_EQ(ArabicShaper::For(nackt).ShapeTracked(Ids{0x628, 0x628}, &cluster), (Ids{1, 1}));
    EXPECT_EQ(cluster, (Ids{0, 1}));
}

// Devanagari KA 1, VIRAMA 2, SSA 3, sign I 4, RA 5 with "rphf" RA+VIRAMA -> 50; Bengali KA 6,
// signs E 7 and AA 8; Kannada and Khmer letters for the decomposition and reordering.
schriften::TrueTypeFont::Zeiger IndischeSchrift() {
    const Bytes gsub = Layout({{"rphf", {0}}, {"akhn", {1}}}, {{4, {LigatureSubst({{{5, 2}, 50}})}}, {4, {LigatureSubst({{{1, 2, 3}, 60}})}}});
    // Bengali 0x9CB has no entry here, so the font can show it only through its parts 0x9C7 and
    // 0x9BE.
    return Baue({.Cmap = {{0x915, 1}, {0x94D, 2}, {0x937, 3}, {0x93F, 4}, {0x930, 5}, {0x995, 6}, {0x9C7, 7}, {0x9BE, 8},
                          {0x1780, 9}, {0x17C1, 10}, {0x200D, 11}},
                 .Advances = std::vector<std::int32_t>(61, 400),
                 .Tabellen = {{"GSUB", gsub}}});
}

TEST(IndicShaper, SyllablesRephAndLeftVowels) {
    const auto font = IndischeSchrift();
    struct Fall {
        const char* Name;
        Ids Text;
        Ids Glyphen, Cluster;
    };
    // KA VIRAMA SSA I: I moves before KA, then "akhn" forms KSSA.
    const Fall deva[] = {
        {"KA VIRAMA SSA I", {0x915, 0x94D, 0x937, 0x93F}, {4, 60}, {0, 0}},
        {"RA VIRAMA KA", {0x930, 0x94D, 0x915}, {1, 50}, {0, 0}},
        {"RA VIRAMA allein", {0x930, 0x94D}, {5, 2}, {0, 0}},
        {"Virama vor ZWJ", {0x915, 0x94D, 0x200D}, {1, 2, 11}, {0, 0, 2}},
        {"Vokalzeichen am Anfang", {0x93F, 0x915}, {4, 1}, {0, 1}},
    };
    // RA VIRAMA KA: the pair becomes reph 50 and moves behind KA, giving {1, 50}. Without a
    // consonant after it the pair stays {5, 2}. The ZWJ lies outside the syllable and keeps its
    // own cluster 2. A vowel sign at the start has no base to move before, so it forms a cluster
    // of its own and KA starts cluster 1.
    const auto d = DevanagariShaper::For(font);
    for (const auto& f : deva) {
        Ids cluster;
        EXPECT_EQ(d.ShapeTracked(f.Text, &cluster), f.Glyphen) << f.Name;
        EXPECT_EQ(cluster, f.Cluster) << f.Name;
    }
    Ids cluster;
    // 0x9CB splits into E (7) and AA (8); E moves before KA (6) and AA stays behind it. Two code
    // points thus become three glyphs, all in the syllable's cluster 0.
    EXPECT_EQ(BrahmicShaper::For(BrahmicScript::Bengali, font).ShapeTracked(Ids{0x995, 0x9CB}, &cluster), (Ids{7, 6, 8}));
    EXPECT_EQ(cluster, (Ids{0, 0, 0}));
    cluster.clear();
    EXPECT_EQ(BrahmicShaper::For(BrahmicScript::Khmer, font).ShapeTracked(Ids{0x1780, 0x17C1}, &cluster), (Ids{10, 9}));
    const auto kannada = BrahmicShaper::For(BrahmicScript::Kannada, font);
    // 0x0CCB decomposes in one step to 0x0CCA and 0x0CD5, and 0x0CCA again to two signs, so a size
    // of 3 shows that the splitting goes all the way down. The font maps none of these, so the
    // result depends on the script and not on the cmap.
    EXPECT_EQ(kannada.Decomposition(0x0CCB).size(), 3u);
    EXPECT_TRUE(BrahmicShaper::For(BrahmicScript::Khmer, font).Decomposition(0x0CCB).empty());
    // Through the shaper all glyphs of the syllable carry cluster 0.
    for (const auto& g : TextShaper::ShapeVisual(Ids{0x915, 0x94D, 0x937, 0x93F}, font, 0, true)) EXPECT_EQ(g.Cluster, 0);
}

TEST(IndicShaper, SyllableEnds) {
    struct Fall {
        const char* Name;
        Ids Text;
        std::int32_t Ende;
    };
    // The result is the index just past the syllable that starts at 0. In the first row the virama
    // links 0x937 to KA, and nukta, vowel sign and bindu follow, so the end is 6, where the next
    // KA begins. Avagraha takes no vowel sign, hence 1.
    const Fall faelle[] = {
        {"zwei Konsonanten, Nukta, Vokal, Bindu", {0x915, 0x94D, 0x937, 0x93C, 0x93F, 0x902, 0x915}, 6},
        {"unabhängiger Vokal mit Zeichen", {0x905, 0x902, 0x915}, 2},
        {"Ziffer", {0x966, 0x915}, 1},
        {"Avagraha", {0x93D, 0x93F}, 1},
        {"Virama ohne Folgekonsonant", {0x915, 0x94D, 0x20}, 2},
    };
    for (const auto& f : faelle) EXPECT_EQ(SilbenShaper::SyllableEnd(f.Text, 0), f.Ende) << f.Name;
}

// KO KAI 1 (box up to 700), SARA AM parts NIKHAHIT 2 and SARA AA 3, SARA I 4, MAI EK 5, SARA U 6.
schriften::TrueTypeFont::Zeiger ThaiSchrift(std::int32_t upem, std::int32_t descender) {
    // Boxes are xMin, yMin, xMax, yMax by glyph id. Glyph 0 has an empty box, which the last check
    // of the test uses as a base without bounds.
    return Baue({.Cmap = {{0xE01, 1}, {0xE4D, 2}, {0xE32, 3}, {0xE34, 4}, {0xE48, 5}, {0xE38, 6}},
                 .Advances = {0, 600, 200, 500, 300, 100, 150},
                 .UnitsPerEm = upem,
                 .Ascender = 900,
                 .Descender = descender,
                 .Boxen = {{0, 0, 0, 0}, {50, 0, 550, 700}, {0, 720, 100, 800}, {0, 0, 400, 500}, {0, 720, 250, 780},
                           {0, 800, 80, 900}, {0, -200, 100, -50}}});
}

TEST(ThaiShaper, MarksWithoutGpos) {
    const auto font = ThaiSchrift(1000, -300);
    const auto s = ThaiShaper::For(font);
    struct Fall {
        const char* Name;
        Ids Text;
        Glyphen Aus;
    };
    const std::int32_t gap = 50;
    const Fall faelle[] = {
        {"SARA AM", {0xE01, 0xE33}, {{1, 600, 0, 0, 0}, {2, 0, -300 - 100, 750, 1}, {3, 500, 0, 0, 1}}},
        {"SARA I, MAI EK darauf", {0xE01, 0xE34, 0xE48},
         {{1, 600, 0, 0, 0}, {4, 0, -300 - 150, 750, 1}, {5, 0, -450, 750 + 780 + gap - 800, 2}}},
        {"SARA U unten, MAI EK auf der Basis", {0xE01, 0xE38, 0xE48},
         {{1, 600, 0, 0, 0}, {6, 0, -300 - 75, -50, 1}, {5, 0, -300 - 50, 750, 2}}},
        {"Tonzeichen am Anfang", {0xE48, 0xE01}, {{5, 0, 0, 0, 0}, {1, 600, 0, 0, 1}}},
    };
    for (const auto& f : faelle) {
        Ids cluster;
        const auto aus = s.ShapePositionedTracked(f.Text, &cluster);
        // The clusters travel in the list; the shaper sets the glyphs' own later.
        Ids erwartet;
        Glyphen ohneCluster;
        // The cluster has to be read before it is set to 0, and the loop works on copies because
        // the table is const.
        for (auto g : f.Aus) erwartet.push_back(g.Cluster), g.Cluster = 0, ohneCluster.push_back(g);
        EXPECT_EQ(aus, ohneCluster) << f.Name;
        EXPECT_EQ(cluster, erwartet) << f.Name;
    }
    // A below vowel on a base with yMin 0 in a 2048-unit font whose descender is -500.
    EXPECT_EQ(ThaiShaper::For(ThaiSchrift(2048, -500)).BelowOffset(1), -102);
    // With yMin 0 the offset is just the gap: 50 for 1000 units and 102 for 2048, a twentieth of
    // the em in whole units. The descender limits it, so -30 wins over -50.
    EXPECT_EQ(ThaiShaper::For(ThaiSchrift(1000, -30)).BelowOffset(1), -30);
    // Without bounds the ascender.
    EXPECT_EQ(s.AboveOffset(0), 900 + gap - 900 + 900);
}

}  // namespace
}  // namespace orvane::ui
