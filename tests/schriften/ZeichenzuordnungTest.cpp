/*
 * Checks the compact character map Zeichenzuordnung against a plain std::map that holds one entry
 * per code point. The first test sets ranges directly through the Bauer; the second writes cmap
 * subtables as bytes with Format4 and Format12, wraps them in a small font, and compares the
 * parsed Cmap with Abgehen, a slow walk over single code points. Both end in GleichReferenz, which
 * compares count, runs and lookups. Random cases come from fixed seeds, so a failure can be
 * repeated.
 */
#include "schriften/Zeichenzuordnung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <vector>

#include "plattform/BigEndianLeser.h"
#include "schriften/TrueTypeFont.h"
#include "tests/schriften/SchriftTesthilfe.h"

namespace orvane::schriften {
namespace {

using Referenz = std::map<std::int32_t, std::int32_t>;

// std::map iterates by ascending key, so the Bauer sees every code point once and in order. The
// result therefore depends on the content alone, whatever order the ranges of a test came in.
Zeichenzuordnung AusReferenz(const Referenz& m) {
    Zeichenzuordnung::Bauer b;
    for (const auto& [c, g] : m) b.Setze(c, g);
    return std::move(b).Fertig();
}

// Same entries, and the same runs as a map built in ascending order (so == compares contents).
void GleichReferenz(const Zeichenzuordnung& z, const Referenz& m) {
    EXPECT_EQ(z.Anzahl(), static_cast<std::int64_t>(m.size()));
    EXPECT_EQ(z, AusReferenz(m));
    for (const auto& [c, g] : m) {
        // Fatal, but it only leaves this helper; the callers have to ask HasFatalFailure to stop
        // as well.
        ASSERT_EQ(z.Finde(c), g) << c;
        // At the end of a contiguous stretch the next code point must be absent, which catches a
        // run that is one too long.
        if (!m.contains(c + 1)) {
            EXPECT_EQ(z.Finde(c + 1), std::nullopt) << c + 1;
        }
    }
}

TEST(Zeichenzuordnung, RangesSetLastWinAsInAMap) {
    struct Setzen {
        std::int64_t Erster, Letzter, Glyph;
    };
    // The standard fixes the output of mt19937 for a given seed, so these cases are the same on
    // every platform.
    std::mt19937 zufall(7);
    // Glyph belongs to Erster and rises with the code point. In the third case 21 would continue
    // the first range with 1 + (21 - 10) = 12, which is the glyph given, so both form one run. In
    // the last case the second setting of 0 wins, and 1 with glyph 9 continues its 8.
    std::vector<std::vector<Setzen>> faelle = {
        {},
        {{5, 4, 1}},                             // empty range
        {{10, 20, 1}, {21, 30, 12}},             // continues: one run
        {{10, 20, 1}, {15, 16, 100}},            // splits the first
        {{15, 16, 100}, {10, 20, 1}},            // covers the first
        {{30, 40, 0}, {0, 5, 3}, {3, 35, 7}},    // out of order and overlapping
        {{0, 0, 9}, {0, 0, 8}, {1, 1, 9}},       // a code point set twice
    };
    for (int n = 0; n < 300; ++n) {
        std::vector<Setzen> f;
        const int teile = 1 + static_cast<int>(zufall() % 12);
        for (int i = 0; i < teile; ++i) {
            // Code points stay within 0 to 238 (199 + 39), so up to twelve ranges overlap and
            // touch often. At least a third are single code points.
            const auto a = static_cast<std::int64_t>(zufall() % 200);
            const auto l = static_cast<std::int64_t>(zufall() % 3 == 0 ? 0 : zufall() % 40);
            // About a quarter use the glyph a + 5. Such ranges share one distance between code
            // point and glyph, so touching ones have to merge even when set separately.
            f.push_back({a, a + l, zufall() % 4 == 0 ? a + 5 : static_cast<std::int64_t>(zufall() % 300)});
        }
        faelle.push_back(std::move(f));
    }
    for (const auto& fall : faelle) {
        Zeichenzuordnung::Bauer b;
        Referenz m;
        for (const Setzen& s : fall) {
            b.SetzeBereich(s.Erster, s.Letzter, s.Glyph);
            // Overwriting one code point at a time defines what last wins means: {10, 20, 1} and
            // then {15, 16, 100} gives 14 to 5, 15 to 100, 16 to 101 and 17 to 8. An empty range
            // never enters the loop.
            for (std::int64_t c = s.Erster; c <= s.Letzter; ++c)
                m[static_cast<std::int32_t>(c)] = static_cast<std::int32_t>(s.Glyph + (c - s.Erster));
        }
        GleichReferenz(std::move(b).Fertig(), m);
        if (HasFatalFailure()) return;
    }
}

// The character map as a walk over every code point the subtable visits, at most 262,144.
Referenz Abgehen(std::span<const std::uint8_t> b, std::int64_t p, std::int32_t glyphCount) {
    const plattform::BigEndianLeser r(b, "");
    Referenz m;
    std::int64_t besucht = 0;
    // Drops glyphs the font does not have. The caller has already counted the visit, so dropped
    // code points use up the limit too.
    auto speichere = [&](std::int64_t c, std::int64_t g) {
        if (g >= 0 && g < glyphCount) m[static_cast<std::int32_t>(c)] = static_cast<std::int32_t>(g);
    };
    if (r.U16(p) == 4) {
        const std::int64_t segX2 = r.U16(p + 6);
        for (std::int64_t s = 0; s < segX2 / 2; ++s) {
            // Format 4 keeps four parallel arrays, with two bytes of padding after the first. With
            // two segments segX2 is 4: ends lie at 14, starts at 20, deltas at 24, range offsets
            // at 28, and the glyph array begins at 32.
            const std::int64_t end = r.U16(p + 14 + 2 * s), start = r.U16(p + 16 + segX2 + 2 * s);
            const std::int64_t delta = r.S16(p + 16 + 2 * segX2 + 2 * s), rangePos = p + 16 + 3 * segX2 + 2 * s;
            const std::int64_t range = r.U16(rangePos);
            // 0xFFFF itself is never mapped, so a segment from 0 to 0xFFFF costs 65,535 visits.
            for (std::int64_t c = start; c <= end && c < 0xFFFF; ++c) {
                // Counts before storing, so exactly 262,144 code points are handled. Four full
                // segments use 262,140 of them, which leaves four for a fifth.
                if (++besucht > 0x40000) return m;
                std::int64_t g = 0;
                if (range == 0) {
                    // Glyph numbers wrap at 16 bits: code point 1 with delta 0xFFFF, read as -1,
                    // gives 0 and is dropped below, while code point 0 with delta 0x8000 gives
                    // 32,768.
                    g = (c + delta) & 0xFFFF;
                } else if (const std::int64_t at = rangePos + range + 2 * (c - start); r.Passt(at, 2) && r.U16(at) != 0) {
                    // The offset counts from the position of the range entry itself. A position
                    // outside the data, or a stored 0, leaves g at 0 without adding the delta, so
                    // the code point stays unmapped.
                    g = (r.U16(at) + delta) & 0xFFFF;
                }
                if (g != 0) speichere(c, g);
            }
        }
    } else {
        // Stops at the first group that does not fit completely, whatever the count field claims.
        for (std::int64_t i = 0; i < r.U32(p + 12) && r.Passt(p + 16 + 12 * i, 12); ++i) {
            const std::int64_t g = p + 16 + 12 * i, start = r.U32(g), glyph = r.U32(g + 8);
            // The end is cut to U+10FFFF, so a group that starts above it yields nothing and costs
            // no visits.
            for (std::int64_t c = start; c <= std::min<std::int64_t>(r.U32(g + 4), 0x10FFFF); ++c) {
                if (++besucht > 0x40000) return m;
                // Unlike in format 4, glyph 0 is stored here. The sum is 64-bit, so a huge start
                // glyph cannot wrap back into the valid range.
                speichere(c, glyph + (c - start));
            }
        }
    }
    return m;
}

// Each segment is given as start, end, delta, range offset; the table itself puts the ends first.
// The length, language and search fields stay zero.
std::vector<std::uint8_t> Format4(const std::vector<std::array<std::uint16_t, 4>>& segmente, const std::vector<std::uint16_t>& glyphen) {
    const std::size_t n = segmente.size();
    std::vector<std::uint8_t> f(16 + 8 * n + 2 * glyphen.size(), 0);
    plattform::SchreibeU16(f.data(), 4);
    plattform::SchreibeU16(f.data() + 6, static_cast<std::uint32_t>(2 * n));
    for (std::size_t s = 0; s < n; ++s) {
        plattform::SchreibeU16(f.data() + 14 + 2 * s, segmente[s][1]);
        plattform::SchreibeU16(f.data() + 16 + 2 * n + 2 * s, segmente[s][0]);
        plattform::SchreibeU16(f.data() + 16 + 4 * n + 2 * s, segmente[s][2]);
        plattform::SchreibeU16(f.data() + 16 + 6 * n + 2 * s, segmente[s][3]);
    }
    for (std::size_t i = 0; i < glyphen.size(); ++i) plattform::SchreibeU16(f.data() + 16 + 8 * n + 2 * i, glyphen[i]);
    return f;
}

// Each group is first code point, last code point, first glyph. The length and language fields
// stay zero.
std::vector<std::uint8_t> Format12(const std::vector<std::array<std::uint32_t, 3>>& gruppen) {
    std::vector<std::uint8_t> f(16 + 12 * gruppen.size(), 0);
    plattform::SchreibeU16(f.data(), 12);
    plattform::SchreibeU32(f.data() + 12, static_cast<std::uint32_t>(gruppen.size()));
    for (std::size_t i = 0; i < gruppen.size(); ++i)
        for (std::size_t k = 0; k < 3; ++k) plattform::SchreibeU32(f.data() + 16 + 12 * i + 4 * k, gruppen[i][k]);
    return f;
}

TEST(Zeichenzuordnung, CmapSubtablesMapAsAWalkOverEveryCodePoint) {
    std::mt19937 zufall(11);
    // These two must stay in front, since the loop over all tables gives indexes 0 and 1 the large
    // glyph count. In the second one the first groups use 33 + 6 visits, so the long group ends at
    // 0x1000 + 262,104 and the last group is never reached.
    std::vector<std::vector<std::uint8_t>> tabellen = {
        // Five whole segments: the visit limit ends the scan four code points into the fifth;
        // deltas wrap past 65,535 and one maps a code point to glyph 0.
        Format4({{0, 0xFFFF, 1, 0}, {0, 0xFFFF, 0x8000, 0}, {0, 0xFFFF, 0xFFFF, 0}, {0, 0xFFFF, 7, 0}, {0, 0xFFFF, 3, 0}}, {}),
        // Overlapping groups, one above U+10FFFF, one past the visit limit.
        Format12({{0x10, 0x30, 5}, {0x20, 0x25, 900}, {0x110000, 0x110005, 1}, {0x1000, 0x50000, 0}, {0x10FFFF, 0x10FFFF, 2}}),
    };
    for (int n = 0; n < 150; ++n) {
        if (n % 2 == 0) {
            std::vector<std::array<std::uint16_t, 4>> segmente(1 + zufall() % 6);
            std::vector<std::uint16_t> glyphen(zufall() % 600);
            for (auto& g : glyphen) g = static_cast<std::uint16_t>(zufall() % 4 == 0 ? 0 : zufall());
            for (std::size_t s = 0; s < segmente.size(); ++s) {
                // About a third start within the last 16 code points, to exercise the edge at
                // 0xFFFF.
                const auto start = static_cast<std::uint16_t>(zufall() % 3 == 0 ? 0xFFF0 + zufall() % 16 : zufall());
                const auto ende = static_cast<std::uint16_t>(std::min<std::uint32_t>(0xFFFF, start + zufall() % 3000));
                // A glyph array from this segment's idRangeOffset entry, or none.
                const auto range = static_cast<std::uint16_t>(zufall() % 2 ? 0 : 2 * (segmente.size() - s) + 2 * (zufall() % 300));
                // About one in five ends just before its start and is empty. The range offset
                // first skips the remaining entries: for entry 1 of 3 that is 2 * (3 - 1) = 4
                // bytes, which leads to the start of the glyph array.
                segmente[s] = {start, zufall() % 5 == 0 ? static_cast<std::uint16_t>(start - 1) : ende,
                               static_cast<std::uint16_t>(zufall()), range};
            }
            tabellen.push_back(Format4(segmente, glyphen));
        } else {
            std::vector<std::array<std::uint32_t, 3>> gruppen(1 + zufall() % 5);
            for (auto& g : gruppen) {
                // Goes a little past U+10FFFF, so some groups start beyond the last code point.
                // Lengths up to 400,000 can exceed the visit limit within one group.
                const auto start = static_cast<std::uint32_t>(zufall() % 0x110100);
                const auto laenge = static_cast<std::uint32_t>(zufall() % 8 == 0 ? zufall() % 400000 : zufall() % 3000);
                g = {start, start + laenge, static_cast<std::uint32_t>(zufall() % 8 == 0 ? zufall() : zufall() % 70000)};
            }
            tabellen.push_back(Format12(gruppen));
        }
    }
    for (std::size_t i = 0; i < tabellen.size(); ++i) {
        const std::int32_t glyphCount = i < 2 ? 65535 : 1 + static_cast<std::int32_t>(zufall() % 65535);
        // A cmap header with one record: platform 3, encoding 10, subtable at offset 12, right
        // behind the record. Format 4 tables are filed under the same encoding.
        std::vector<std::uint8_t> cmap(12, 0);
        plattform::SchreibeU16(cmap.data() + 2, 1);
        plattform::SchreibeU16(cmap.data() + 4, 3);
        plattform::SchreibeU16(cmap.data() + 6, 10);
        plattform::SchreibeU32(cmap.data() + 8, 12);
        cmap.insert(cmap.end(), tabellen[i].begin(), tabellen[i].end());
        const auto font = TrueTypeFont::ParseOwnedSfnt(test::KleineSchrift({{"cmap", cmap}}, glyphCount));
        std::int32_t offset = 0, laenge = 0;
        ASSERT_TRUE(font->TryGetTable("cmap", offset, laenge));
        SCOPED_TRACE(i);
        // The walk gets the font's whole Data, not just the subtable, because a range offset may
        // point past the subtable into the bytes that follow.
        GleichReferenz(font->Cmap, Abgehen(font->Data, offset + 12, glyphCount));
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace orvane::schriften
