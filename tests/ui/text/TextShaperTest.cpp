/*
 * Feeds code points, a font and an embedding level to TextShaper::ShapeVisual and compares the
 * glyphs it returns in visual order with an expected list. That list comes from hb-shape run as a
 * child process, from ids and hashes recorded in the tables, or from tiny fonts built in memory
 * whose few advances and pairs can be worked out by hand. Other tests look behind the shaper at
 * MotorSpeicher, which keeps the substitution, positioning and Arabic engines per font and per
 * thread. That cache outlives a single test, so the order of steps inside the cache tests is part
 * of what they check.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <latch>
#include <thread>

#include "plattform/Datei.h"
#include "plattform/Prozess.h"
#include "schriften/TrueTypeFont.h"
#include "tests/attrappen/Grenzlauf.h"
#include "tests/attrappen/OpenTypeBauer.h"
#include "tests/attrappen/Orte.h"
#include "ui/text/satz/ArabicShaper.h"
#include "ui/text/satz/BidiClassTable.h"
#include "ui/text/satz/Formungsbudget.h"
#include "ui/text/satz/MotorSpeicher.h"
#include "ui/text/satz/TextShaper.h"

namespace orvane::ui {
namespace {

using namespace orvane::attrappen;
using Glyphen = std::vector<ShapedGlyph>;

// Owns the file's bytes beside the font parsed from them, so the buffer lasts at least as long as
// the pair does.
struct Systemschrift {
    std::shared_ptr<const std::vector<std::uint8_t>> Bytes;
    // Declared after Bytes because members are destroyed in reverse order: this reference to the
    // font is dropped before the buffer is.
    schriften::TrueTypeFont::Zeiger Font;
};
Systemschrift Lade(const std::filesystem::path& pfad) {
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(plattform::Datei::LiesBytes(pfad));
    // The pointer is copied, not moved: braced initializers run left to right, so a move would
    // leave it null for the dereference in the second one.
    return {bytes, schriften::TrueTypeFont::Parse(*bytes)};
}

// hb-shape's glyphs in visual order, with the given feature switches.
Glyphen HbShape(const std::filesystem::path& pfad, const std::vector<std::int32_t>& text, const std::string& features,
                const std::string& richtung) {
    std::string unicodes;
    for (auto cp : text) {
        // A comma, "U+" and at most eight hex digits need 12 bytes with the terminator, so 16 hold
        // whatever a 32-bit value prints.
        char b[16];
        // The comma goes in front of later items, so there is none at either end: {0x41, 0x5D0}
        // becomes "U+0041,U+05D0".
        std::snprintf(b, sizeof b, "%sU+%04X", unicodes.empty() ? "" : ",", static_cast<unsigned>(cp));
        unicodes += b;
    }
    // Glyph names are switched off so that "g" in the JSON is a numeric id that can be compared
    // with ShapedGlyph. The direction is passed explicitly, because hb-shape would otherwise guess
    // it from the text, while the shaper gets it from the level.
    const auto e = plattform::Prozess::Laufe({.Programm = "hb-shape",
                                              .Argumente = {"--no-glyph-names", "--output-format=json", "--direction=" + richtung,
                                                            "--features=" + features, "--unicodes=" + unicodes, pfad.string()}});
    // ASSERT_EQ would need a function returning void, so a failed run is recorded here and
    // execution goes on. Output that is not JSON then makes parse throw, which ends the test.
    EXPECT_EQ(e.Code, 0) << e.Fehler;
    Glyphen aus;
    // The five values follow the order used for ShapedGlyph throughout: glyph, advance, x offset,
    // y offset, cluster.
    for (const auto& g : nlohmann::json::parse(e.Ausgabe))
        aus.push_back({g["g"].get<int>(), g["ax"].get<int>(), g["dx"].get<int>(), g["dy"].get<int>(), g["cl"].get<int>()});
    return aus;
}

// Both ends are included: Bereich(0x21, 0x7E) yields 94 code points. If von is greater than bis
// the result is empty, and schritt has to be positive or the loop does not reach its end.
std::vector<std::int32_t> Bereich(std::int32_t von, std::int32_t bis, std::int32_t schritt = 1) {
    std::vector<std::int32_t> aus;
    for (std::int32_t c = von; c <= bis; c += schritt) aus.push_back(c);
    return aus;
}
// Widens char by char, so it fits ASCII alone: a UTF-8 sequence would come out as several values,
// negative ones where char is signed. Text beyond ASCII goes through Utf32 or is given as code
// points.
std::vector<std::int32_t> Ascii(const std::string& s) { return {s.begin(), s.end()}; }

// The features the shaper applies on each path stay on; hb-shape's others are switched off.
constexpr const char* kOhneLatein = "-abvm,-blwm,-locl,-rlig,-calt,-curs,-dist,-rclt";
// Differs from the Latin list in six features: rlig, calt and dist stay on for Hebrew, while liga,
// clig and mkmk go off. If a path of the shaper gains or loses a feature, its list must follow, or
// the comparison with hb-shape drifts apart.
constexpr const char* kOhneHebraeisch = "-abvm,-blwm,-locl,-liga,-clig,-curs,-rclt,-mkmk";

// Compares whole glyph records, so a wrong kerning value, offset or cluster fails just as a wrong
// glyph does. Level and Richtung state the same direction twice, once for each shaper, and must
// agree: 0 with "ltr", 1 with "rtl".
TEST(TextShaper, MatchesHbShapeOnLatinGreekCyrillicAndHebrew) {
    struct Fall {
        std::filesystem::path Schrift;
        std::vector<std::int32_t> Text;
        std::int32_t Level;
        const char* Features;
        const char* Richtung;
    };
    const std::vector<std::int32_t> griechisch = {0x391, 0x3B8, 0x3AE, 0x3BD, 0x3B1, 0x20, 0x3A4, 0x3AC, 0x3C5, 0x3C1, 0x3BF, 0x3C2};
    const std::vector<std::int32_t> kyrillisch = {0x41C, 0x43E, 0x441, 0x43A, 0x432, 0x430, 0x20, 0x423, 0x444, 0x430, 0x413, 0x435};
    // Stored in logical order without points. At level 1 both shapers return the last cluster
    // first.
    const std::vector<std::int32_t> hebraeisch = {0x5E9, 0x5DC, 0x5D5, 0x5DD, 0x20, 0x5E2, 0x5D5, 0x5DC, 0x5DD, 0x20, 0x5D0, 0x5D1};
    // Packed with pairs that fonts commonly kern (AV, To, Yo, Te) and with the ligature candidates
    // fi, ffi and ffl. The brackets stand at an even level and so must keep their own glyphs.
    const auto latein = Ascii("AVATAR To WAVE fi ffi ffl Yo, P. Te; LT \"Office\" 1234 (x) [y] {z} Tj fj");
    const Fall faelle[] = {
        {kDejaVu, latein, 0, kOhneLatein, "ltr"},
        {kDejaVu, Bereich(0x21, 0x7E), 0, kOhneLatein, "ltr"},
        {kDejaVu, griechisch, 0, kOhneLatein, "ltr"},
        {kDejaVu, kyrillisch, 0, kOhneLatein, "ltr"},
        {Noto("NotoSans"), latein, 0, kOhneLatein, "ltr"},
        {Noto("NotoSans"), griechisch, 0, kOhneLatein, "ltr"},
        {Noto("NotoSans"), kyrillisch, 0, kOhneLatein, "ltr"},
        {Noto("NotoSansHebrew"), hebraeisch, 1, kOhneHebraeisch, "rtl"},
    };
    for (const auto& f : faelle) {
        const auto s = Lade(f.Schrift);
        EXPECT_EQ(TextShaper::ShapeVisual(f.Text, s.Font, f.Level, true), HbShape(f.Schrift, f.Text, f.Features, f.Richtung))
            << f.Schrift << " " << f.Text.size();
    }
}

// Checks the choice of glyphs for joined letters and for lam-alef, which the third word contains
// and the last one consists of.
TEST(TextShaper, ArabicWordsGetHbShapesJoiningGlyphs) {
    const auto pfad = Noto("NotoSansArabic");
    const auto s = Lade(pfad);
    const std::vector<std::vector<std::int32_t>> woerter = {
        {0x628, 0x628},                      // بب
        {0x645, 0x62D, 0x645, 0x62F},        // محمد
        {0x633, 0x644, 0x627, 0x645},        // سلام
        {0x627, 0x644, 0x639, 0x631, 0x628, 0x64A, 0x629},
        {0x643, 0x62A, 0x627, 0x628, 0x20, 0x62C, 0x62F, 0x64A, 0x62F},
        {0x644, 0x627},
    };
    for (const auto& w : woerter) {
        // Reduces a glyph to its id and cluster, so advances and offsets that differ from
        // hb-shape's do not fail this test. The cluster stays in because it shows which letters
        // were merged into a ligature.
        auto ids = [](const Glyphen& g) {
            std::vector<std::pair<std::int32_t, std::int32_t>> aus;
            for (const auto& x : g) aus.push_back({x.Glyph, x.Cluster});
            return aus;
        };
        EXPECT_EQ(ids(TextShaper::ShapeVisual(w, s.Font, 1, true)), ids(HbShape(pfad, w, "-calt", "rtl"))) << w.size();
    }
    // The joining forms are not the nominal glyphs.
    const auto bb = TextShaper::ShapeVisual(std::vector<std::int32_t>{0x628, 0x628}, s.Font, 1, true);
    // Fatal, since the next lines index both elements. The order is visual, so bb[0] is the final
    // form of the second letter and bb[1] the initial form of the first.
    ASSERT_EQ(bb.size(), 2u);
    EXPECT_NE(bb[0].Glyph, s.Font->GidForCodepoint(0x628));
    EXPECT_NE(bb[1].Glyph, s.Font->GidForCodepoint(0x628));
}

// a, b, c with glyphs 1, 2, 3; the legacy kern pair a-b is -50.
schriften::TrueTypeFont::Zeiger KernSchrift() {
    // Advances are indexed by glyph id, so 'a' is glyph 1 with 500 and U+05D1 is glyph 6 with
    // 1000. The pair (6, 5) is U+05D1 before U+05D0, the order in which those letters stand side
    // by side on an RTL line; it is there to show that Hebrew ignores the legacy table.
    return Baue({.Cmap = {{'a', 1}, {'b', 2}, {'c', 3}, {0x301, 4}, {0x5D0, 5}, {0x5D1, 6}, {0x627, 7}, {0x628, 8}},
                 .Advances = {0, 500, 600, 700, 800, 900, 1000, 1100, 1200},
                 .Tabellen = {{"kern", Kern({{1, 2, -50}, {6, 5, -30}})}}});
}

// Covers level runs, kerning, clusters and dropped controls with numbers that follow directly from
// KernSchrift.
TEST(TextShaper, RunsClustersAndOrder) {
    const auto font = KernSchrift();
    struct Fall {
        const char* Name;
        std::vector<std::int32_t> Text;
        std::int32_t Level;
        bool Formen;
        Glyphen Erwartet;
    };
    // Kerning narrows the left glyph of a pair: a before b gives 500 - 50 = 450, and b keeps 600.
    // Controls yield no glyph but still take up an index, so in {0x2067, 'a', 0x2069, 'b'} the
    // letters have clusters 1 and 3. An accent shares its base's cluster. In the last row b stands
    // before a, a pair the table does not list, so both advances stay whole.
    const Fall faelle[] = {
        {"leer", {}, 0, true, {}},
        {"nur Steuerzeichen", {0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069}, 0, true, {}},
        {"kern-Paar", {'a', 'b', 'c'}, 0, true, {{1, 450, 0, 0, 0}, {2, 600, 0, 0, 1}, {3, 700, 0, 0, 2}}},
        {"ohne Formen kein kern", {'a', 'b', 'c'}, 0, false, {{1, 500, 0, 0, 0}, {2, 600, 0, 0, 1}, {3, 700, 0, 0, 2}}},
        {"Hebräisch rückwärts, ohne GPOS kein kern", {0x5D0, 0x5D1}, 1, true, {{6, 1000, 0, 0, 1}, {5, 900, 0, 0, 0}}},
        {"Zeichen und Akzent", {'a', 0x301}, 0, true, {{1, 500, 0, 0, 0}, {4, 800, 0, 0, 0}}},
        {"Latein Hebräisch Latein", {'a', 0x5D0, 0x5D1, 'b'}, 0, true,
         {{1, 500, 0, 0, 0}, {6, 1000, 0, 0, 2}, {5, 900, 0, 0, 1}, {2, 600, 0, 0, 3}}},
        {"Steuerzeichen zählen mit", {0x2067, 'a', 0x2069, 'b'}, 0, true, {{1, 500, 0, 0, 1}, {2, 600, 0, 0, 3}}},
        // Inside LRO the Arabic letters resolve to an even level: generic path, nominal glyphs.
        {"Arabisch in LRO", {0x202D, 0x628, 0x627, 0x202C}, 1, true, {{8, 1200, 0, 0, 1}, {7, 1100, 0, 0, 2}}},
        // At an odd level the generic path kerns the pair (b, a) onto the left glyph.
        {"rechts nach links generisch", {0x202E, 'a', 'b', 0x202C}, 0, true, {{2, 600, 0, 0, 2}, {1, 500, 0, 0, 1}}},
    };
    for (const auto& f : faelle) EXPECT_EQ(TextShaper::ShapeVisual(f.Text, font, f.Level, f.Formen), f.Erwartet) << f.Name;
}

TEST(TextShaper, ReorderRunsAndHelpers) {
    // The input holds one level per run in logical order, the result the run indices from left to
    // right. A single run at level 1 has nothing to swap places with.
    EXPECT_EQ(TextShaper::ReorderRuns(std::vector<std::int32_t>{0, 1, 0}), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(TextShaper::ReorderRuns(std::vector<std::int32_t>{1, 2, 1}), (std::vector<std::int32_t>{2, 1, 0}));
    // Stretches are reversed from the highest level down: level 2 covers run 2 alone and changes
    // nothing, then level 1 reverses runs 1 to 3, giving 0, 3, 2, 1, 4.
    EXPECT_EQ(TextShaper::ReorderRuns(std::vector<std::int32_t>{0, 1, 2, 1, 0}), (std::vector<std::int32_t>{0, 3, 2, 1, 4}));
    // A lone run at level 2 is reversed twice on its own and stays where it is.
    EXPECT_EQ(TextShaper::ReorderRuns(std::vector<std::int32_t>{0, 2, 0}), (std::vector<std::int32_t>{0, 1, 2}));
    // The zero width joiner counts as combining although it is a format character, so it stays in
    // its base's cluster. The non-joiner, checked below, does not.
    EXPECT_TRUE(TextShaper::IsCombining(0x200D));
    EXPECT_TRUE(TextShaper::IsCombining(0x0903));  // Mc
    EXPECT_TRUE(TextShaper::IsCombining(0x20DD));  // Me
    EXPECT_FALSE(TextShaper::IsCombining(0x200C));
    // One past the last Unicode code point: the answer is false, not a read beyond a table.
    EXPECT_FALSE(TextShaper::IsCombining(0x110000));
    // True means right to left. The first strong character decides: the space is skipped and the
    // alef wins over the later 'a', whereas an 'a' in front gives false, as does empty text.
    EXPECT_FALSE(TextShaper::ResolveParagraphBaseDirection({}));
    EXPECT_TRUE(TextShaper::ResolveParagraphBaseDirection(std::vector<std::int32_t>{0x20, 0x5D0, 'a'}));
    EXPECT_FALSE(TextShaper::ResolveParagraphBaseDirection(std::vector<std::int32_t>{'a', 0x5D0}));
    EXPECT_THROW(TextShaper::ShapeVisual(std::vector<std::int32_t>{'a'}, nullptr, 0, true), plattform::ArgumentFehler);
}

// Two threads ask for the engines of the same font. Within a thread the pointers must stay the
// same, between the threads they must differ.
TEST(TextShaper, EnginesPerThreadAndFontWithoutGsubReadOnce) {
    const auto s = Lade(kDejaVu);
    const auto ohne = KernSchrift();
    auto sammle = [&] {
        std::pair<GsubEngine*, GposEngine*> engines{MotorSpeicher::Gsub(s.Font), MotorSpeicher::Gpos(s.Font)};
        // A second request must return the stored engine and not build another.
        EXPECT_EQ(MotorSpeicher::Gsub(s.Font), engines.first);
        EXPECT_EQ(MotorSpeicher::Gsub(ohne), nullptr);
        // A null result alone cannot tell "not looked yet" from "looked and found no table". The
        // flag records the look, so later requests need not read the font again.
        EXPECT_TRUE(MotorSpeicher::Hole(ohne).GsubGebaut);
        EXPECT_EQ(MotorSpeicher::Gsub(ohne), nullptr);
        // Shaping goes through the same cache, so it must leave the engine pointers unchanged.
        TextShaper::ShapeVisual(Ascii("Tea"), s.Font, 0, true);
        EXPECT_EQ(MotorSpeicher::Gpos(s.Font), engines.second);
        return engines;
    };
    // Both threads keep their caches until both have looked, so no address is reused.
    std::latch beide(2);
    std::pair<GsubEngine*, GposEngine*> a, b;
    // The comma operator stores the result before the thread arrives at the latch. The thread, and
    // with it its cache, then stays alive until the other one has arrived too.
    std::jthread ta([&] { a = sammle(), beide.arrive_and_wait(); });
    std::jthread tb([&] { b = sammle(), beide.arrive_and_wait(); });
    // Joined explicitly, because a and b are read below and the jthread destructors would not join
    // until the end of the test.
    ta.join();
    tb.join();
    ASSERT_NE(a.first, nullptr);
    ASSERT_NE(a.second, nullptr);
    EXPECT_NE(a.first, b.first);
    EXPECT_NE(a.second, b.second);
}

TEST(TextShaper, EntryDiesWithItsFont) {
    // Taken as a baseline, since earlier tests on this thread may have left entries behind.
    const auto vorher = MotorSpeicher::Groesse();
    std::weak_ptr<const schriften::TrueTypeFont> schwach;
    {
        const auto font = KernSchrift();
        schwach = font;
        MotorSpeicher::Gsub(font);
        // What the entry keeps (the Arabic shaper, the variation sequences) must not hold the font.
        TextShaper::ShapeVisual(std::vector<std::int32_t>{0x628, 0x627, 'a', 0xFE0F}, font, 1, true);
        // Shaping after the Gsub call must find the entry that call made, so the count rises by
        // one and not by two.
        EXPECT_EQ(MotorSpeicher::Groesse(), vorher + 1);
    }
    // The block held the last strong reference outside the cache. Had the entry, or something
    // built for it, kept a shared pointer to the font, it would still be alive here.
    EXPECT_TRUE(schwach.expired());
    EXPECT_EQ(MotorSpeicher::Groesse(), vorher);
}

// Sets the cached Arabic shaper against a freshly built one and against one belonging to another
// thread; the glyphs must agree in both comparisons.
TEST(TextShaper, ArabicShaperIsBuiltOncePerFontAndThreadWithTheSameGlyphs) {
    const auto s = Lade(Noto("NotoNaskhArabic"));
    const auto& einmal = MotorSpeicher::Arabic(s.Font);
    EXPECT_EQ(&MotorSpeicher::Arabic(s.Font), &einmal);
    const std::vector<std::int32_t> text = {0x627, 0x644, 0x633, 0x644, 0x627, 0x645, 0x20, 0x639, 0x644, 0x64E, 0x64A,
                                            0x643, 0x64F, 0x645, 0x20, 0x644, 0x627, 0x628, 0x651, 0x64E, 0x62F, 0x20, 0x645};
    std::vector<std::int32_t> k1, k2;
    // The call also fills a vector passed by pointer. It is compared separately below, since equal
    // glyphs do not prove that this second output matches.
    EXPECT_EQ(einmal.ShapePositionedTracked(text, &k1), ArabicShaper::For(s.Font).ShapePositionedTracked(text, &k2));
    EXPECT_EQ(k1, k2);
    Glyphen anderer;
    // Joining the temporary thread at once makes anderer ready to read in the next line. That
    // thread starts with an empty cache and builds its own shaper.
    std::jthread([&] { anderer = TextShaper::ShapeVisual(text, s.Font, 1, true); }).join();
    EXPECT_EQ(TextShaper::ShapeVisual(text, s.Font, 1, true), anderer);
}

// A char32_t holds a whole code point, so indices into the result are the cluster numbers, without
// surrogate pairs to account for.
std::vector<std::int32_t> Utf32(const std::u32string& s) { return {s.begin(), s.end()}; }

// Glyph ids and a hash over every field of every glyph, so that a changed advance or offset shows.
std::pair<std::string, std::uint64_t> Abdruck(const Glyphen& glyphen) {
    std::string ids;
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const auto& g : glyphen) {
        // Joined by single blanks with none at the end, since the result is compared as text with
        // Ids.
        ids += (ids.empty() ? "" : " ") + std::to_string(g.Glyph);
        // The order of the fields is part of the recorded hashes: changing it, or one of the
        // constants, invalidates all of them. The cast to 32 bits keeps a negative offset from
        // extending its sign into the upper half, so -50 enters as 4294967246. The product wraps
        // modulo 2^64, which is defined for unsigned types.
        for (std::int32_t v : {g.Glyph, g.XAdvance, g.XOffset, g.YOffset, g.Cluster})
            h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001b3ull;
    }
    return {ids, h};
}

// Ordinary text in the fonts the project installs shapes as it did before the engines' work
// budget: the glyphs were recorded from the build before it (the Tai Tham lines, whose font has
// many lookups, agree with hb-shape in every glyph, advance and offset).
TEST(TextShaper, OrdinaryTextKeepsItsGlyphs) {
    // Ids makes a failure readable, because the differing glyph can be seen in it. Hash covers
    // what Ids leaves out: advances, offsets and clusters.
    struct Fall {
        std::filesystem::path Schrift;
        std::u32string Text;
        std::int32_t Level;
        std::uint64_t Hash;
        const char* Ids;
    };
    // Pali in Tai Tham script: "Namo tassa ..." three times, the Itipiso verse, the three refuges.
    const std::u32string kNamo =
        U"\u1A36\u1A3E\u1A6E\u1A63 \u1A32\u1A54 \u1A3D\u1A23\u1A45\u1A32\u1A6E\u1A63 \u1A4B\u1A41\u1A49"
        U"\u1A32\u1A6E\u1A63 \u1A48\u1A3E\u1A60\u1A3E\u1A63\u1A48\u1A3E\u1A60\u1A3B\u1A69\u1A34\u1A60"
        U"\u1A35\u1A54 \u1A36\u1A3E\u1A6E\u1A63 \u1A32\u1A54 \u1A3D\u1A23\u1A45\u1A32\u1A6E\u1A63 \u1A4B"
        U"\u1A41\u1A49\u1A32\u1A6E\u1A63 \u1A48\u1A3E\u1A60\u1A3E\u1A63\u1A48\u1A3E\u1A60\u1A3B\u1A69"
        U"\u1A34\u1A60\u1A35\u1A54 \u1A36\u1A3E\u1A6E\u1A63 \u1A32\u1A54 \u1A3D\u1A23\u1A45\u1A32\u1A6E"
        U"\u1A63 \u1A4B\u1A41\u1A49\u1A32\u1A6E\u1A63 \u1A48\u1A3E\u1A60\u1A3E\u1A63\u1A48\u1A3E\u1A60"
        U"\u1A3B\u1A69\u1A34\u1A60\u1A35\u1A54";
    const std::u32string kItipiso =
        U"\u1A4D\u1A32\u1A65\u1A38\u1A65 \u1A48\u1A6E\u1A63 \u1A3D\u1A23\u1A45\u1A63 \u1A4B\u1A41\u1A49"
        U"\u1A74 \u1A48\u1A3E\u1A60\u1A3E\u1A63\u1A48\u1A3E\u1A60\u1A3B\u1A69\u1A34\u1A60\u1A35\u1A6E"
        U"\u1A63 \u1A45\u1A65\u1A29\u1A60\u1A29\u1A63\u1A27\u1A41\u1A31\u1A48\u1A3E\u1A60\u1A38\u1A36"
        U"\u1A60\u1A36\u1A6E\u1A63 \u1A48\u1A69\u1A23\u1A32\u1A6E\u1A63 \u1A43\u1A6E\u1A63\u1A20\u1A45"
        U"\u1A65\u1A34\u1A6A \u1A4B\u1A36\u1A69\u1A32\u1A60\u1A32\u1A41\u1A6E\u1A63 \u1A38\u1A69\u1A41"
        U"\u1A65\u1A48\u1A34\u1A3E\u1A60\u1A3E\u1A48\u1A63\u1A41\u1A33\u1A65 \u1A48\u1A32\u1A60\u1A33"
        U"\u1A63 \u1A34\u1A6E\u1A45\u1A3E\u1A36\u1A69\u1A54\u1A63\u1A36\u1A74 \u1A3B\u1A69\u1A34\u1A60"
        U"\u1A35\u1A6E\u1A63 \u1A3D\u1A23\u1A45\u1A63";
    const std::u32string kZuflucht =
        U"\u1A3B\u1A69\u1A34\u1A60\u1A35\u1A74 \u1A48\u1A41\u1A31\u1A74 \u1A23\u1A27\u1A60\u1A28\u1A63"
        U"\u1A3E\u1A65 \u1A35\u1A3E\u1A60\u1A3E\u1A74 \u1A48\u1A41\u1A31\u1A74 \u1A23\u1A27\u1A60\u1A28"
        U"\u1A63\u1A3E\u1A65 \u1A48\u1A26\u1A60\u1A25\u1A74 \u1A48\u1A41\u1A31\u1A74 \u1A23\u1A27\u1A60"
        U"\u1A28\u1A63\u1A3E\u1A65";
    const auto TaiTham = [](const std::string& schnitt) { return kFonts / "noto" / ("NotoSansTaiTham-" + schnitt + ".ttf"); };
    // Two rows show how to read the ids. "Office" becomes 50 5044 70 72, where 5044 is the
    // ligature for ffi. In the second row the digits 20 21 22 come before the Hebrew glyphs 1332
    // to 1344 although they follow them in the text, because a number after Hebrew belongs to the
    // right-to-left stretch and is drawn to its left. The Arabic and Hebrew rows use level 1, the
    // others level 0.
    const Fall faelle[] = {
        {kDejaVu, U"Office affluent \uFB01 AVATAR Tj fj e\u0301 n\u0303 To WAVE", 0, 0xa52709d546ce8209ull,
         "50 5044 70 72 3 68 5045 88 72 81 87 3 5042 3 36 57 36 55 36 53 3 55 77 3 73 77 3 72 690 3 81 692 3 55 82 3 58 36 57 40"},
        {kDejaVu, U"abc \u05E9\u05DC\u05D5\u05DD 123 (x)", 0, 0xa79383f6da02f71aull,
         "68 69 70 3 20 21 22 3 1332 1324 1331 1344 3 11 91 12"},
        {Noto("NotoSans"),
         U"Ligatures fi ffl, \u0391\u03B8\u03AE\u03BD\u03B1, \u041C\u043E\u0441\u043A\u0432\u0430 a\u0308\u0301",
         0, 0x60f515bfd8d5d364ull,
         "47 76 74 68 87 88 85 72 86 3 1967 3 1970 15 3 350 388 378 393 381 15 3 437 471 474 467 459 457 3 68 2992 2995"},
        {Noto("NotoSansDevanagari"), U"नमस्ते दुनिया, क्षत्रिय श्रीमान् हिन्दी र्क कि क़", 0, 0x9fa6d1ad4a247543ull,
         "44 50 215 40 75 3 419 67 44 51 66 799 3 179 67 269 51 3 284 68 50 66 202 3 67 61 202 42 653 3 25 181 3 67 25 3 92"},
        {Noto("NotoSansBengali"), U"আমার সোনার বাংলা, কৌশল র্ক ক্ষ কি", 0, 0xc1c794cb5203ea43ull,
         "9 44 54 46 3 61 50 54 39 54 46 3 42 54 6 47 54 597 3 61 20 67 48 47 3 20 131 3 129 3 55 20"},
        {Noto("NotoSansTamil"), U"வணக்கம் கொ கோ கௌ ஸ்ரீ", 0, 0xc8c2768861d4743dull,
         "36 24 77 18 88 3 46 18 41 3 47 18 41 3 46 18 54 3 163"},
        {Noto("NotoSansMalayalam"), U"മലയാളം കൊ കൌ ക്ഷ", 0, 0x5a962002b2269718ull,
         "48 52 49 64 53 6 3 71 23 64 3 71 23 83 3 167"},
        {Noto("NotoSansTelugu"), U"తెలుగు కై క్ష", 0, 0x774ea6f9e181579cull,
         "270 51 63 25 63 3 327 3 102"},
        {Noto("NotoSansKannada"), U"ಕನ್ನಡ ಕೀ ಕೋ ಕ್ಷ", 0, 0x7d954b2666cb209bull,
         "23 115 42 35 3 23 61 74 3 23 67 64 74 3 285"},
        {Noto("NotoSansKhmer"), U"ភាសាខ្មែរ កើ", 0, 0x15b933fce0924f97ull,
         "262 278 108 26 192 54 3 25 97"},
        {Noto("NotoSansMyanmar"), U"မြန်မာ ကို", 0, 0x3c215e4a0df0d11eull,
         "29 47 24 381 29 368 3 4 369 209"},
        {Noto("NotoSansThai"), U"ภาษาไทย น้ำ ปี่", 0, 0x4598d50bd24b8ae4ull,
         "79 86 107 86 88 117 136 111 71 47 59 86 111 80 94 42"},
        {Noto("NotoSansArabic"), U"السلام عليكم، لا بَدَّ", 1, 0x838c495decbc6452ull,
         "1154 291 215 291 102 3 704 3 173 770 560 1492 670 10 3 769 705 1079 667 46"},
        {Noto("NotoSansHebrew"), U"שָׁלוֹם עולם", 1, 0xd8d8463088d3fb77ull,
         "23 55 124 10 106 23 46 124 55 100 79 96"},
        {TaiTham("Regular"), kNamo, 0, 0x151d9ba02c1dbd85ull,
         "534 336 570 662 530 559 662 547 516 550 205 570 662 556 546 558 205 570 662 551 541 603 570 551 541 "
         "600 823 538 598 559 662 534 336 570 662 530 559 662 547 516 550 205 570 662 556 546 558 205 570 662 "
         "551 541 603 570 551 541 600 823 538 598 559 662 534 336 570 662 530 559 662 547 516 550 205 570 662 "
         "556 546 558 205 570 662 551 541 603 570 551 541 600 823 538 598 559"},
        {TaiTham("Regular"), kItipiso, 0, 0x66b8477839bdb70aull,
         "561 530 695 539 728 662 450 570 662 547 516 550 570 662 556 546 558 717 662 551 541 603 570 551 541 "
         "600 823 538 598 579 570 662 550 695 524 586 570 522 546 531 551 541 685 539 534 595 579 570 662 551 "
         "700 516 205 570 662 391 570 519 550 695 538 703 662 556 534 700 530 635 369 570 662 539 700 546 695 "
         "551 538 541 603 551 570 546 537 695 662 551 530 601 570 662 227 550 541 534 700 559 570 534 717 662 "
         "542 700 538 598 579 570 662 547 516 550 570"},
        {TaiTham("Regular"), kZuflucht, 0, 0x898b3ae0eda789beull,
         "542 700 538 598 717 662 551 546 531 717 662 516 522 616 570 541 695 662 536 541 603 717 662 551 546 "
         "531 717 662 516 522 616 570 541 695 662 551 520 589 717 662 551 546 531 717 662 516 522 616 570 541 "
         "695"},
        {TaiTham("Bold"), kNamo, 0, 0x53ec56ea01c80cb5ull,
         "534 336 570 662 530 559 662 547 516 550 205 570 662 556 546 558 205 570 662 551 541 603 570 551 541 "
         "600 823 538 598 559 662 534 336 570 662 530 559 662 547 516 550 205 570 662 556 546 558 205 570 662 "
         "551 541 603 570 551 541 600 823 538 598 559 662 534 336 570 662 530 559 662 547 516 550 205 570 662 "
         "556 546 558 205 570 662 551 541 603 570 551 541 600 823 538 598 559"},
        {TaiTham("Bold"), kItipiso, 0, 0x6c155dd7d8ab5c28ull,
         "561 530 695 539 728 662 450 570 662 547 516 550 570 662 556 546 558 717 662 551 541 603 570 551 541 "
         "600 823 538 598 579 570 662 550 695 524 586 570 522 546 531 551 541 685 539 534 595 579 570 662 551 "
         "700 516 205 570 662 391 570 519 550 695 538 703 662 556 534 700 530 635 369 570 662 539 700 546 695 "
         "551 538 541 603 551 570 546 537 695 662 551 530 601 570 662 227 550 541 534 700 559 570 534 717 662 "
         "542 700 538 598 579 570 662 547 516 550 570"},
        {TaiTham("Bold"), kZuflucht, 0, 0x97412f7c2cbca466ull,
         "542 700 538 598 717 662 551 546 531 717 662 516 522 616 570 541 695 662 536 541 603 717 662 551 546 "
         "531 717 662 516 522 616 570 541 695 662 551 520 589 717 662 551 546 531 717 662 516 522 616 570 541 "
         "695"},
    };
    for (const auto& f : faelle) {
        const auto s = Lade(f.Schrift);
        const auto [ids, hash] = Abdruck(TextShaper::ShapeVisual(Utf32(f.Text), s.Font, f.Level, true));
        EXPECT_EQ(ids, f.Ids) << f.Schrift;
        // Checked apart from the ids because these can agree where the metrics do not: kNamo has
        // the same ids in Regular and Bold but two different hashes.
        EXPECT_EQ(hash, f.Hash) << f.Schrift;
    }
}

// A font of some 250 subtables per lookup whose multiple substitutions grow a syllable by
// thousands of glyphs (a fuzz finding): Devanagari and Bengali text with it shapes in bounded time,
// in a child process so that a hang stays there.
TEST(TextShaper, HostileFontShapesInBoundedTime) {
    // Parsed before the child starts, so the lambda below consists of shaping alone.
    const auto s = Lade(std::filesystem::path(orte::Testdaten) / "schriften" / "gsub-wachstum.ttf");
    const std::u32string texte[] = {U"\u0930\u094D\u0915\u094D\u0937\u093F \u0928\u092E\u0938\u094D\u0924\u0947",
                                    U"\u0995\u09CB \u09AC\u09BE\u0982\u09B2\u09BE"};
    for (const auto& text : texte) {
        const auto lauf = attrappen::Grenzlauf::Starte([&] {
            std::size_t glyphen = 0;
            // Left to right, right to left, and -1, which leaves the base direction to the text.
            // The time limit below applies to the three calls together.
            for (std::int32_t level : {0, 1, -1}) glyphen += TextShaper::ShapeVisual(Utf32(text), s.Font, level, true).size();
            return std::to_string(glyphen);
        });
        // Fatal, because the time and the answer say nothing useful about a run that did not
        // finish.
        ASSERT_TRUE(lauf.Beendet);
        EXPECT_LT(lauf.Rechensekunden, 2.0);
        // The answer is normally the glyph total as text. The total itself is not checked, since
        // how far the text grows before the budget stops it is not what this test fixes.
        EXPECT_FALSE(lauf.Antwort.starts_with("Ausnahme")) << lauf.Antwort;
    }
}

// GSUB and GPOS draw on one budget per shaping call: once substitutions that double the glyph
// of 'a' again and again have spent it, the positioning that would widen every glyph does not run.
TEST(TextShaper, SubstitutionsThatSpendTheBudgetLeaveNoneForPositioning) {
    // As many doublings as spend the budget once the list has grown as far as it may.
    const auto anzahl = static_cast<std::size_t>(Formungsbudget::MindestEinheiten / (2 * Formungsbudget::MindestGlyphen) + 20);
    // Lookup type 2 replaces one glyph by several, here glyph 1 by two copies of itself. A single
    // 'a' thus becomes 2, 4, 8 glyphs and so on until growth is cut off.
    std::vector<Lookup> doppelt(anzahl, Lookup{2, {MultipleSubst(1, {1, 1})}});
    std::vector<std::int32_t> alle(doppelt.size());
    // The feature has to name its lookups by index, so this lists 0 to anzahl - 1.
    for (std::size_t i = 0; i < alle.size(); ++i) alle[i] = static_cast<std::int32_t>(i);
    const auto font = Baue({.Cmap = {{'a', 1}},
                            .Advances = {0, 500},
                            .Tabellen = {{"GSUB", Layout({{"ccmp", alle}}, doppelt)},
                                         {"GPOS", Layout({{"kern", {0}}}, {{1, {SinglePos2(0x0004, {{1, {0, 0, 100}}})}}})}}});
    const auto glyphen = TextShaper::ShapeVisual(Ascii("a"), font, 0, true);
    // Shows that the doublings really ran; otherwise the unchanged advances below would prove
    // nothing.
    EXPECT_GT(glyphen.size(), 100u);
    // Positioning would have made the advance 600. The cluster is 0 throughout, because the copies
    // descend from the one 'a'.
    EXPECT_TRUE(std::ranges::all_of(glyphen, [](const ShapedGlyph& g) { return g == ShapedGlyph{1, 500, 0, 0, 0}; }));
    // Without the doubling the same font widens 'a'.
    const auto ohne = Baue({.Cmap = {{'a', 1}},
                            .Advances = {0, 500},
                            .Tabellen = {{"GPOS", Layout({{"kern", {0}}}, {{1, {SinglePos2(0x0004, {{1, {0, 0, 100}}})}}})}}});
    // The counterpart: 500 + 100 = 600 shows that the positioning table is valid, so its absence
    // above is due to the spent budget.
    EXPECT_EQ(TextShaper::ShapeVisual(Ascii("a"), ohne, 0, true), (Glyphen{{1, 600, 0, 0, 0}}));
}

// A run long enough for the whole-run shortcuts (ligatures in one pass, lookups skipped when no
// glyph of the run can start them) gives every piece the glyphs it gets alone.
TEST(TextShaper, LongRunsShapeLikeTheirPieces) {
    const auto s = Lade(kDejaVu);
    // Every piece ends in a space, which separates its letters from those of the next piece, so no
    // ligature or letter pair can form across the seam.
    const std::vector<std::u32string> stuecke = {U"e\u0301 ", U"office ", U"A\u0308V ", U"fi ", U"To "};
    std::vector<std::int32_t> lang;
    Glyphen erwartet;
    for (int i = 0; i < 400; ++i) {
        const auto cps = Utf32(stuecke[static_cast<std::size_t>(i) % stuecke.size()]);
        for (auto g : TextShaper::ShapeVisual(cps, s.Font, 0, true)) {
            // A piece shaped alone counts clusters from 0, so they are moved by the length of the
            // text before it: the second piece starts at 3. The text must be appended after this
            // loop, or the shift would include the piece itself.
            g.Cluster += static_cast<std::int32_t>(lang.size());
            erwartet.push_back(g);
        }
        lang.insert(lang.end(), cps.begin(), cps.end());
    }
    // Guards the premise that the run is long. Five pieces hold 20 code points, so 400 of them
    // make 1600.
    ASSERT_GT(lang.size(), 1000u);
    EXPECT_EQ(TextShaper::ShapeVisual(lang, s.Font, 0, true), erwartet);
}

TEST(TextShaper, VariationSequencesAndDefaultIgnorablesShapeInvisibly) {
    const auto emoji = kFonts / "noto/NotoColorEmoji.ttf";
    // Skips the whole test, including the later parts that use other fonts.
    if (!std::filesystem::exists(emoji)) GTEST_SKIP() << "fonts-noto-color-emoji is not installed";
    const auto e = Lade(emoji);
    // Heart, keycap, rainbow flag, family: the selectors join their base, the rest forms ligatures.
    for (const auto& folge : {U"\u2764\uFE0F", U"1\uFE0F\u20E3", U"\U0001F3F3\uFE0F\u200D\U0001F308",
                              U"\U0001F469\u200D\U0001F469\u200D\U0001F467"}) {
        const auto g = TextShaper::ShapeVisual(Utf32(folge), e.Font, 0, true);
        ASSERT_EQ(g.size(), 1u) << Utf32(folge).size();
        // Glyph 0 is the missing-glyph box, which would also pass as a single glyph.
        EXPECT_NE(g[0].Glyph, 0);
        EXPECT_EQ(g[0].Cluster, 0);
    }
    // A selector after a Latin letter adds no advance and no missing-glyph box.
    const auto d = Lade(kDejaVu);
    const auto a = TextShaper::ShapeVisual(Utf32(U"a"), d.Font, 0, true);
    const auto mit = TextShaper::ShapeVisual(Utf32(U"a\uFE0F"), d.Font, 0, true);
    // Sums the advances instead of counting glyphs, because the selector may either vanish or
    // leave a glyph without width.
    std::int32_t vorschub = 0;
    for (const auto& g : mit) {
        EXPECT_NE(g.Glyph, 0);
        EXPECT_EQ(g.Cluster, 0);
        vorschub += g.XAdvance;
    }
    EXPECT_EQ(vorschub, a[0].XAdvance);
    // Without a glyph of their own: the space glyph with no advance, or nothing without a space.
    const auto mitLeer = Baue({.Cmap = {{'a', 1}, {'b', 2}, {' ', 3}}, .Advances = {0, 500, 600, 250}});
    // The joiner at index 1 belongs to the cluster of 'a' and gets cluster 0, while the soft
    // hyphen at index 3 keeps a cluster of its own. Both become glyph 3 with its advance of 250
    // set to 0.
    EXPECT_EQ(TextShaper::ShapeVisual(Utf32(U"a\u200Db\u00AD"), mitLeer, 0, true),
              (Glyphen{{1, 500, 0, 0, 0}, {3, 0, 0, 0, 0}, {2, 600, 0, 0, 2}, {3, 0, 0, 0, 3}}));
    const auto ohneLeer = Baue({.Cmap = {{'a', 1}}, .Advances = {0, 500}});
    EXPECT_EQ(TextShaper::ShapeVisual(Utf32(U"a\uFE0F"), ohneLeer, 0, true), (Glyphen{{1, 500, 0, 0, 0}}));
    // A sequence with a glyph of its own (an ideographic variant).
    const auto cjk = std::filesystem::path("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    // Returns instead of skipping, so the checks already made still count as a pass.
    if (!std::filesystem::exists(cjk)) return;
    const auto bytes = plattform::Datei::LiesBytes(cjk);
    const auto c = schriften::TrueTypeFont::ParseCollectionMember(bytes, 0);
    // One selector comes from the basic range and one from the supplement beyond U+FFFF, so both
    // ranges are looked up.
    for (const auto& folge : {U"\u4FAE\uFE00", U"\u5026\U000E0100"}) {
        const auto cps = Utf32(folge);
        const auto g = TextShaper::ShapeVisual(cps, c, 0, true);
        ASSERT_EQ(g.size(), 1u);
        EXPECT_NE(g[0].Glyph, 0);
        // Dropping the selector would also leave a single valid glyph, so the variant must differ
        // from what the base character maps to.
        EXPECT_NE(g[0].Glyph, c->GidForCodepoint(cps[0]));
        EXPECT_EQ(g[0].XAdvance, c->AdvanceWidth(g[0].Glyph));
    }
}

TEST(TextShaper, MirroredCharactersTakeTheirMirrorsGlyphAtOddLevels) {
    const auto d = Lade(kDejaVu);
    // The position, in visual order, of the glyph of a code point.
    const auto stelle = [](const Glyphen& g, const schriften::TrueTypeFont& f, std::int32_t cp) {
        // Returns the first match, so the texts use each bracket once. -1 means the glyph is
        // absent.
        for (std::size_t i = 0; i < g.size(); ++i)
            if (g[i].Glyph == f.GidForCodepoint(cp)) return static_cast<int>(i);
        return -1;
    };
    struct Fall {
        std::u32string Text;
        std::int32_t Auf, Zu;
    };
    // The first three texts begin with a Hebrew or Arabic letter and so get an odd base level.
    // There the logical closing bracket lands on the left and must be drawn with the opening
    // glyph. The last text is left to right and reaches the same picture without mirroring.
    const Fall faelle[] = {
        {U"\u05E2\u05D1\u05E8\u05D9\u05EA (English) \u05E2\u05D1\u05E8\u05D9\u05EA", '(', ')'},
        {U"\u0645\u0631\u062D\u0628\u0627 [x] \u0639\u0627\u0644\u0645", '[', ']'},
        {U"\u05D0\u05D1 \u00AB\u05D2\u05D3\u00BB", 0xAB, 0xBB},
        {U"a (b) c", '(', ')'},
    };
    for (const auto& f : faelle) {
        const auto g = TextShaper::ShapeVisual(Utf32(f.Text), d.Font, -1, true);
        const int auf = stelle(g, *d.Font, f.Auf), zu = stelle(g, *d.Font, f.Zu);
        // zu needs no check of its own: if it were -1, the comparison below would fail, as auf is
        // at least 0 here.
        ASSERT_GE(auf, 0);
        EXPECT_LT(auf, zu) << f.Text.size();  // facing outward: the opening glyph on the left
    }
    // A font without the mirror keeps the glyph of the code point.
    const auto halb = Baue({.Cmap = {{0x5D0, 1}, {'(', 2}}, .Advances = {0, 500, 300}});
    // At level 1 the bracket would become ')', which this font does not map. It keeps glyph 2
    // instead of falling back to glyph 0.
    EXPECT_EQ(TextShaper::ShapeVisual(Utf32(U"\u05D0(\u05D0"), halb, 1, true),
              (Glyphen{{1, 500, 0, 0, 2}, {2, 300, 0, 0, 1}, {1, 500, 0, 0, 0}}));
}

// A dead font's engines go when the thread adds another font or sweeps, not at some later doubling.
TEST(TextShaper, DeadFontsEnginesGoWithTheNextFontOrASweep) {
    // Weak, so that watching the engine does not keep it alive.
    std::weak_ptr<GsubEngine> engine;
    // Loads the font anew on each call and releases it on return. The second call therefore works
    // with a different font object and engine than the first.
    const auto benutze = [&] {
        const auto s = Lade(kDejaVu);
        ASSERT_NE(MotorSpeicher::Gsub(s.Font), nullptr);
        engine = MotorSpeicher::Hole(s.Font).Gsub;
    };
    benutze();
    // The font is gone by now, but its engine still sits in the cache: expiry of the font alone
    // does not free it.
    EXPECT_FALSE(engine.expired());
    const auto neu = KernSchrift();
    // Asking for a font the cache does not know yet adds an entry, and that is what clears out the
    // dead one.
    MotorSpeicher::Gsub(neu);
    EXPECT_TRUE(engine.expired());
    benutze();
    EXPECT_FALSE(engine.expired());
    MotorSpeicher::Fege();
    EXPECT_TRUE(engine.expired());
}

TEST(TextShaper, MalformedGsubShapesAsIfThereWereNone) {
    // Intact, this table would turn glyphs 1 and 2 into the ligature 3, and "ab" would come out as
    // one glyph 700 wide.
    Bytes kaputt = Layout({{"liga", {0}}}, {{4, {LigatureSubst({{{1, 2}, 3}})}}});
    // Byte 8 of the GSUB header holds the 16-bit offset of the lookup list, after the version and
    // the script and feature offsets.
    Setze16(kaputt, 8, 0xFFF0);  // the lookup list lies past the end of the file
    Bauplan plan{.Cmap = {{'a', 1}, {'b', 2}}, .Advances = {0, 500, 600, 700}, .Tabellen = {{"GSUB", kaputt}}};
    const auto font = Baue(plan);
    // A table that cannot be read gives the same answer as a missing one, so callers have a single
    // case to handle.
    EXPECT_EQ(MotorSpeicher::Gsub(font), nullptr);
    EXPECT_EQ(TextShaper::ShapeVisual(std::vector<std::int32_t>{'a', 'b'}, font, 0, true),
              (Glyphen{{1, 500, 0, 0, 0}, {2, 600, 0, 0, 1}}));
}

TEST(TextShaper, InvisibleFormatControlsAreExactlyTheExplicitBidiClasses) {
    // Runs one step past either end of the Unicode range, so both functions must also agree on
    // invalid input. The assertion is fatal to keep one wrong range from printing thousands of
    // failures.
    for (std::int32_t c = -1; c <= 0x110000; ++c) {
        const auto k = BidiClassTable::Of(c);
        const bool explizit = k == BidiClass::LRE || k == BidiClass::LRO || k == BidiClass::RLE || k == BidiClass::RLO ||
                              k == BidiClass::PDF || k == BidiClass::LRI || k == BidiClass::RLI || k == BidiClass::FSI ||
                              k == BidiClass::PDI;
        ASSERT_EQ(TextShaper::IsInvisibleFormatControl(c), explizit) << c;
    }
}

// The thread reuses its last bidi analysis only for the same code points at the same level.
TEST(TextShaper, RepeatedParagraphsKeepTheirOwnLevels) {
    // Four distinct advances make clear which character each glyph came from once the order
    // changes.
    const auto font = Baue({.Cmap = {{'a', 1}, {'b', 2}, {0x5D0, 3}, {0x5D1, 4}}, .Advances = {0, 500, 600, 700, 800}});
    struct Fall {
        std::vector<std::int32_t> Text;
        std::int32_t Level;
        Glyphen Erwartet;
    };
    // The order of the rows matters, as each is set against the one before: first an exact repeat,
    // then the same text at another level, then other texts of the same length. At level 1 the 'a'
    // rises to level 2 and the alef stays at 1, so the alef moves to the left; an analysis wrongly
    // reused from the row before would leave it on the right.
    const Fall faelle[] = {
        {{'a', 0x5D0}, -1, {{1, 500, 0, 0, 0}, {3, 700, 0, 0, 1}}},
        {{'a', 0x5D0}, -1, {{1, 500, 0, 0, 0}, {3, 700, 0, 0, 1}}},
        {{'a', 0x5D0}, 1, {{3, 700, 0, 0, 1}, {1, 500, 0, 0, 0}}},
        {{0x5D1, 0x5D0}, 1, {{3, 700, 0, 0, 1}, {4, 800, 0, 0, 0}}},
        {{'b', 0x5D0}, 1, {{3, 700, 0, 0, 1}, {2, 600, 0, 0, 0}}},
        {{'b', 0x5D0}, 0, {{2, 600, 0, 0, 0}, {3, 700, 0, 0, 1}}},
    };
    // Neither setting of formen changes the result, because this font has no kerning or layout
    // tables. Both calls for a row use the same text and level, so reuse is exercised within a row
    // too.
    for (const auto& f : faelle)
        for (bool formen : {true, false}) EXPECT_EQ(TextShaper::ShapeVisual(f.Text, font, f.Level, formen), f.Erwartet) << f.Level;
}

}  // namespace
}  // namespace orvane::ui
