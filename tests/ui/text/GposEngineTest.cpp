/*
 * Checks glyph positioning on small fonts built in memory, whose GPOS tables hold just the lookups
 * a case needs. Rows of glyph ids go through GposEngine and are compared whole, with advances,
 * offsets and clusters; MarkPositioning is asked for single pairs of glyphs. Both use the same
 * anchor tables, so their expected numbers can be checked against each other.
 */
#include <gtest/gtest.h>

#include "tests/attrappen/OpenTypeBauer.h"
#include "ui/text/satz/GposEngine.h"
#include "ui/text/satz/MarkPositioning.h"

namespace orvane::ui {
namespace {

using namespace orvane::attrappen;
using Glyphen = std::vector<ShapedGlyph>;
using Tags = std::vector<std::string>;

// Glyph 1 and 2 bases, 3 and 4 marks (GDEF class 3).
schriften::TrueTypeFont::Zeiger MitGpos(Bytes gpos, bool gdef = true) {
    // Only 'a' is mapped, since the tests pass glyph ids directly. The advances have to agree with
    // those in Reihe, which stand for the unpositioned input.
    Bauplan p{.Cmap = {{'a', 1}}, .Advances = {0, 600, 700, 0, 0, 500}, .Tabellen = {{"GPOS", std::move(gpos)}}};
    if (gdef) p.Tabellen.emplace_back("GDEF", Gdef({{1, 1}, {2, 1}, {3, 3}, {4, 3}}));
    return Baue(p);
}

// Each glyph gets its index as its cluster. Ids must lie between 0 and 5, the range of the advance
// table.
Glyphen Reihe(std::initializer_list<std::int32_t> ids) {
    Glyphen g;
    const std::int32_t vorschub[] = {0, 600, 700, 0, 0, 500};
    for (auto id : ids) g.push_back({id, vorschub[id], 0, 0, static_cast<std::int32_t>(g.size())});
    return g;
}

// Marks are given as glyph, class, x and y, bases as glyph and one anchor per class. The offset is
// base anchor minus mark anchor: mark 3 on base 1 gives (300 - 50, 700 - 500) = (250, 200).
const Bytes kMarkAufBasis = MarkAttach({{3, 0, 50, 500}, {4, 0, 20, 600}}, {{1, {{300, 700}}}, {2, {{350, 650}}}});
const Bytes kMarkAufMark = MarkAttach({{4, 0, 10, 0}}, {{3, {{40, 900}}}});

TEST(GposEngine, MarkAttachment) {
    struct Fall {
        const char* Name;
        Glyphen Ein;
        bool Rtl;
        Glyphen Aus;
    };
    // Left to right, the pen has already passed the base, so its advance of 600 comes off: 250 -
    // 600 = -350. In the third case both marks 3 reach back to base 2 for (300, 150), and mark 4
    // adds its own (30, 900) to the mark before it, giving (330, 1050). In the last case base 1
    // stands between the marks, so mark 4 attaches to that base.
    const Fall faelle[] = {
        {"links nach rechts: ohne den Vorschub der Basis", Reihe({1, 3}), false,
         {{1, 600, 0, 0, 0}, {3, 0, 300 - 50 - 600, 700 - 500, 1}}},
        {"rechts nach links: mit", Reihe({1, 3}), true, {{1, 600, 0, 0, 0}, {3, 0, 250, 200, 1}}},
        {"Marke nach zwei Marken an der Basis davor", Reihe({2, 3, 3, 4}), true,
         {{2, 700, 0, 0, 0}, {3, 0, 300, 150, 1}, {3, 0, 300, 150, 2}, {4, 0, 40 + 300 - 10, 900 + 150, 3}}},
        {"ohne Basis bleibt sie", Reihe({3, 3}), false, Reihe({3, 3})},
        {"Marke auf Marke nur direkt davor", Reihe({3, 1, 4}), false,
         {{3, 0, 0, 0, 0}, {1, 600, 0, 0, 1}, {4, 0, 300 - 20 - 600, 100, 2}}},
    };
    const auto font = MitGpos(Layout({{"mark", {0}}, {"mkmk", {1}}}, {{4, {kMarkAufBasis}}, {6, {kMarkAufMark}}}));
    auto e = GposEngine::Build(font);
    ASSERT_NE(e, nullptr);
    const Tags tags = {"mark", "mkmk"};
    for (const auto& f : faelle) EXPECT_EQ(e->Apply(f.Ein, f.Rtl, tags), f.Aus) << f.Name;
    // Without GDEF no glyph is a mark.
    const auto ohneGdef = MitGpos(Layout({{"mark", {0}}}, {{4, {kMarkAufBasis}}}), false);
    auto ohne = GposEngine::Build(ohneGdef);
    ASSERT_NE(ohne, nullptr);
    EXPECT_EQ(ohne->Apply(Reihe({1, 3}), false, tags), Reihe({1, 3}));
}

TEST(GposEngine, AdjustmentsAndContexts) {
    struct Fall {
        const char* Name;
        std::vector<Lookup> Lookups;
        Glyphen Ein, Aus;
    };
    // For class pairs, rows are classes of the first glyph and columns those of the second: 1
    // before 1 is row 0, column 1, so 600 - 10 = 590, and 2 before 1 is row 1, column 1, so 700 -
    // 30 = 670. In the chain cases "kern" lists only lookup 0; lookup 1 runs only where the chain
    // matches, which is why the second glyph 2 keeps its 700.
    const Fall faelle[] = {
        // XPlacement, XAdvance and YAdvance set: 6 bytes per record, YAdvance not applied.
        {"Einzelanpassung Format 2", {{1, {SinglePos2(0x0001 | 0x0004 | 0x0008, {{1, {5, 0, 7}}, {2, {-3, 0, -9}}})}}},
         Reihe({2, 1}), {{2, 691, -3, 0, 0}, {1, 607, 5, 0, 1}}},
        {"Paar Format 1", {{2, {PairPos1({{1, 2, -80}})}}}, Reihe({1, 2, 1}), {{1, 520, 0, 0, 0}, {2, 700, 0, 0, 1}, {1, 600, 0, 0, 2}}},
        {"Paar Format 2", {{2, {PairPos2({1, 2}, {{2, 1}}, {{1, 1}}, {{0, -10}, {-20, -30}})}}}, Reihe({1, 1, 2, 1}),
         {{1, 590, 0, 0, 0}, {1, 600, 0, 0, 1}, {2, 670, 0, 0, 2}, {1, 600, 0, 0, 3}}},
        {"Kette Format 3", {{8, {ChainFormat3({1}, {2}, {}, {{0, 1}})}}, {1, {SinglePos2(0x0004, {{2, {0, 0, 11}}})}}},
         Reihe({1, 2, 2}), {{1, 600, 0, 0, 0}, {2, 711, 0, 0, 1}, {2, 700, 0, 0, 2}}},
        {"Kette: Vorschau hinter dem Ende", {{8, {ChainFormat3({}, {2}, {1}, {{0, 1}})}}, {1, {SinglePos2(0x0004, {{2, {0, 0, 11}}})}}},
         Reihe({1, 2}), Reihe({1, 2})},
    };
    for (const auto& f : faelle) {
        const auto font = MitGpos(Layout({{"kern", {0}}}, f.Lookups));
        auto e = GposEngine::Build(font);
        ASSERT_NE(e, nullptr) << f.Name;
        EXPECT_EQ(e->Apply(f.Ein, false, Tags{"kern"}), f.Aus) << f.Name;
    }
}

TEST(MarkPositioning, FlattensAnchors) {
    // The second subtable for mark 3 wins.
    const auto font = MitGpos(Layout({{"mark", {0, 1}}, {"mkmk", {2}}},
                                     {{4, {kMarkAufBasis}}, {4, {MarkAttach({{3, 0, 0, 0}}, {{1, {{100, 200}}}})}}, {6, {kMarkAufMark}}}));
    // Base pairs and mark pairs are kept apart: glyph 3 is no base, so TryOffset refuses (3, 4)
    // while TryMarkOffset answers it with (40 - 10, 900 - 0).
    const auto m = MarkPositioning::Build(*font);
    ASSERT_NE(m, nullptr);
    std::int32_t dx = 0, dy = 0;
    EXPECT_TRUE(m->TryOffset(1, 3, dx, dy));
    EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(100, 200));
    EXPECT_TRUE(m->TryOffset(2, 4, dx, dy));
    EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(330, 50));
    EXPECT_FALSE(m->TryOffset(3, 4, dx, dy));
    EXPECT_TRUE(m->TryMarkOffset(3, 4, dx, dy));
    EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(30, 900));
    // Only mark-to-mark data: none.
    EXPECT_EQ(MarkPositioning::Build(*MitGpos(Layout({{"mkmk", {0}}}, {{6, {kMarkAufMark}}})), {}), nullptr);
}

}  // namespace
}  // namespace orvane::ui
