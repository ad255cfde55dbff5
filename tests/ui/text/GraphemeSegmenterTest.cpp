/*
 * Checks grapheme cluster boundaries against the lines of the Unicode break test data and against
 * a few hand-picked clusters, for code points as well as UTF-16 text.
 */
#include <gtest/gtest.h>

#include "plattform/Fehler.h"
#include "tests/ui/text/UnicodeDaten.h"
#include "ui/text/satz/GraphemeSegmenter.h"

namespace orvane::ui {
namespace {

TEST(GraphemeSegmenter, EveryLineOfGraphemeBreakTest) {
    std::size_t zeilen = 0;
    for (const auto& zeile : test::Zeilen("GraphemeBreakTest.txt.gz")) {
        std::vector<std::int32_t> cps;
        std::vector<std::int32_t> grenzen;
        for (const auto& w : test::Woerter(zeile)) {
            // A division sign marks a boundary before the next code point, a multiplication sign
            // none. "÷ 0061 ÷ 0062 ÷" gives two code points and the boundaries 0, 1 and 2.
            if (w == "\xC3\xB7") grenzen.push_back(static_cast<std::int32_t>(cps.size()));  // ÷
            else if (w != "\xC3\x97") cps.push_back(static_cast<std::int32_t>(std::stol(w, nullptr, 16)));  // ×
        }
        std::vector<std::int32_t> gefunden{0};
        // Each boundary found is the start of the next search, so the loop ends only if
        // NextBoundary moves forward.
        while (gefunden.back() < static_cast<std::int32_t>(cps.size()))
            gefunden.push_back(GraphemeSegmenter::NextBoundary(cps, gefunden.back()));
        EXPECT_EQ(gefunden, grenzen) << zeile;
        ++zeilen;
    }
    // Guards against a data file that is read only in part or not at all, which would otherwise
    // pass.
    EXPECT_EQ(zeilen, 1091u);
}

TEST(GraphemeSegmenter, ClustersThatMustStayWhole) {
    struct Fall {
        const char* name;
        std::vector<std::int32_t> text;
        std::int32_t erster;
    };
    const Fall faelle[] = {
        {"leer", {}, 0},
        {"Frau ZWJ Laptop", {0x1F469, 0x200D, 0x1F4BB, 0x61}, 3},
        {"drei Regionalindikatoren", {0x1F1E9, 0x1F1EA, 0x1F1E9}, 2},
        {"Emoji mit Hautton", {0x1F44D, 0x1F3FB}, 2},
        {"CR LF", {0x0D, 0x0A, 0x61}, 2},
        {"Devanagari-Konjunkt", {0x0915, 0x094D, 0x0937, 0x093F}, 4},
        {"Hangul-Silbe aus Jamo", {0x1100, 0x1161, 0x11A8, 0x1100}, 3},
    };
    for (const auto& f : faelle) EXPECT_EQ(GraphemeSegmenter::FirstClusterLength(f.text), f.erster) << f.name;

    // Counted in UTF-16 units: two for each emoji and one for the joiner make 5.
    EXPECT_EQ(GraphemeSegmenter::FirstClusterLength(std::u16string_view(u"\U0001F469\u200D\U0001F4BBx")), 5u);
    EXPECT_EQ(GraphemeSegmenter::FirstClusterLength(std::u16string_view(u"e\u0301")), 2u);
    std::u16string einsam{static_cast<char16_t>(0xD800), u'\u0301', u'a'};  // U+FFFD plus its mark
    EXPECT_EQ(GraphemeSegmenter::FirstClusterLength(einsam), 2u);
    EXPECT_EQ(GraphemeSegmenter::FirstClusterLength(std::u16string_view()), 0u);
    std::vector<std::int32_t> zwei{0x61, 0x62};
    // A start beyond the end yields the length of the text, while a negative one throws.
    EXPECT_EQ(GraphemeSegmenter::NextBoundary(zwei, 5), 2);
    EXPECT_THROW(GraphemeSegmenter::NextBoundary(zwei, -1), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::ui
