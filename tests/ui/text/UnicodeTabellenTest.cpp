/*
 * Checks the Unicode property tables against known code points, and the compact range format under
 * them against data built by hand. The lookups cover scripts, bidi classes, joining types, Indic
 * categories, general categories and grapheme breaks, with code points that are unassigned or
 * outside the code space among them. The last two tests leave the real data aside: one encodes its
 * own ranges and reads back every code point, the other feeds in damaged input and expects
 * exceptions.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "plattform/Base64.h"
#include "plattform/Fehler.h"
#include "ui/text/satz/BidiClassTable.h"
#include "ui/text/satz/CompactRangeTable.h"
#include "ui/text/satz/GeneralCategoryTable.h"
#include "ui/text/satz/GraphemeBreakTable.h"
#include "ui/text/satz/IndicCategory.h"
#include "ui/text/satz/JoiningTypeTable.h"
#include "ui/text/satz/ScriptTable.h"
#include "ui/text/satz/UnicodeTabellen.h"

namespace orvane::ui {
namespace {

// Pins the number of ranges and the encoded length of each table, so regenerated or truncated data
// fail here even where the sample lookups of the other tests would still match.
TEST(UnicodeTabellen, RangeCountsOfTheUnicode17Tables) {
    struct Fall {
        const char* daten;
        // Bytes per value. The Indic table takes two because its values go beyond 255, for
        // instance the 273 expected for U+094D further down.
        int breite;
        std::size_t bereiche;
        std::size_t base64;
    };
    for (auto f : {Fall{tabellen::BidiKlassen, 1, 1267, 3528}, Fall{tabellen::Verbindungsarten, 1, 932, 2568},
                   Fall{tabellen::Schriften, 1, 1717, 4700}, Fall{tabellen::IndischeKategorien, 2, 1464, 5888}}) {
        EXPECT_EQ(CompactRangeTable(f.daten, f.breite).Ranges(), f.bereiche);
        EXPECT_EQ(std::string_view(f.daten).size(), f.base64);
    }
    // 175 names serve the numbers 0 to 174; the next test ties 174 to Zanabazar_Square and expects
    // "Unknown" for 200, which lies past the names.
    EXPECT_EQ(tabellen::SchriftnamenAnzahl, 175u);
}

TEST(UnicodeTabellen, ScriptsAndTheirNumbers) {
    EXPECT_EQ(ScriptTable::Of(0x41), Script::Latin);
    EXPECT_EQ(ScriptTable::Of(0x20), Script::Common);
    EXPECT_EQ(ScriptTable::Of(0x301), Script::Inherited);
    // An unassigned code point and values on both sides of the code space (0 to 0x10FFFF) share
    // one answer, so callers need no range check of their own.
    EXPECT_EQ(ScriptTable::Of(0x378), Script::Unknown);
    EXPECT_EQ(ScriptTable::Of(-1), Script::Unknown);
    EXPECT_EQ(ScriptTable::Of(0x110000), Script::Unknown);
    EXPECT_EQ(ScriptTable::Of(0x0E01), Script::Thai);
    EXPECT_EQ(ScriptTable::Of(0x0627), Script::Arabic);
    EXPECT_EQ(ScriptTable::Of(0x05D0), Script::Hebrew);
    // Comparing by enum name alone would still pass after a renumbering of Script; the literal
    // numbers make such a shift visible.
    for (auto [s, wert] : {std::pair{Script::Arabic, 4}, {Script::Bengali, 11}, {Script::Common, 26},
                           {Script::Devanagari, 33}, {Script::Greek, 46}, {Script::Hebrew, 56},
                           {Script::Inherited, 59}, {Script::Kannada, 64}, {Script::Khmer, 70},
                           {Script::Latin, 75}, {Script::Malayalam, 85}, {Script::Myanmar, 100},
                           {Script::Tamil, 154}, {Script::Telugu, 157}, {Script::Thai, 159},
                           {Script::Zanabazar_Square, 174}})
        EXPECT_EQ(static_cast<int>(s), wert) << ScriptTable::Name(s);
    EXPECT_EQ(ScriptTable::Name(Script::Tolong_Siki), "Tolong_Siki");
    EXPECT_EQ(ScriptTable::Name(static_cast<Script>(200)), "Unknown");
}

// U+05FF is unassigned but lies in the Hebrew block, hence R; the noncharacters U+FDD0 and
// U+10FFFF give BN. A negative value falls back to L.
TEST(UnicodeTabellen, BidiClassesWithDefaultsOfUnassignedCodePoints) {
    for (auto [cp, k] : {std::pair{0x05FF, BidiClass::R}, {0x10FFFF, BidiClass::BN}, {0x0009, BidiClass::S},
                         {0x2029, BidiClass::B}, {0x0041, BidiClass::L}, {0x0627, BidiClass::AL},
                         {0x0661, BidiClass::AN}, {0x0030, BidiClass::EN}, {0x200B, BidiClass::BN},
                         {0x2067, BidiClass::RLI}, {0xFDD0, BidiClass::BN}, {-5, BidiClass::L}})
        EXPECT_EQ(BidiClassTable::Of(cp), k) << std::hex << cp;
}

TEST(UnicodeTabellen, JoiningIndicGeneralCategoryAndGraphemeData) {
    for (auto [cp, j] : {std::pair{0x0627, JoiningType::R}, {0x0628, JoiningType::D}, {0x064B, JoiningType::T},
                         {0x0640, JoiningType::C}, {0x200C, JoiningType::U}, {0x200D, JoiningType::C},
                         {0x00AD, JoiningType::T}, {0x0041, JoiningType::U}})
        EXPECT_EQ(JoiningTypeTable::Of(cp), j) << std::hex << cp;
    EXPECT_EQ(IndicCategory::Raw(0x0915), 1);
    // The low six bits hold one category and the bits above a further value: 80 is 1 * 64 + 16,
    // and 273 is 4 * 64 + 17. The mask with 63 below therefore looks at the low part alone.
    EXPECT_EQ(IndicCategory::Raw(0x093F), 80);
    EXPECT_EQ(IndicCategory::Raw(0x094D), 273);
    EXPECT_EQ(IndicCategory::Raw(0x200D), 35);
    EXPECT_EQ(IndicCategory::Raw(0x1BF2) & 63, 0);  // Reordering_Killer counts as Other
    EXPECT_EQ(IndicCategory::Raw(0x41), 0);
    EXPECT_EQ(GeneralCategoryTable::Of(0x41), GeneralCategory::Lu);
    EXPECT_EQ(GeneralCategoryTable::Of(0x301), GeneralCategory::Mn);
    EXPECT_EQ(GeneralCategoryTable::Of(0x378), GeneralCategory::Cn);
    EXPECT_EQ(GeneralCategoryTable::Of(0xD800), GeneralCategory::Cs);
    EXPECT_EQ(GraphemeBreakTable::Of(0x0D), GraphemeBreak::CR);
    EXPECT_EQ(GraphemeBreakTable::Of(0x1F1E6), GraphemeBreak::Regional_Indicator);
    EXPECT_EQ(GraphemeBreakTable::Conjunct(0x094D), ConjunctBreak::Linker);
    EXPECT_TRUE(GraphemeBreakTable::IsExtendedPictographic(0x1F469));
}

// Ranges that begin at the end of the expanded part, on, just after and just before the edges of
// the lookup blocks, several in one block, enough in one block to have it kept expanded, and one
// at the last code point: every code point gets the value of its own range.
TEST(UnicodeTabellen, CompactLookupAtBlockEdges) {
    // Must start at 0 and ascend, since the differences are written unsigned and a falling start
    // would wrap to a huge number. Eight of the starts lie in 0xA00 to 0xAFF, the crowded block.
    const std::vector<std::int32_t> anfaenge = {0,     0x7FF, 0x800, 0x8FF, 0x900, 0x901, 0x950, 0x9FF, 0xA01,   0xA02,
                                                0xA10, 0xA3F, 0xA40, 0xA80, 0xAC0, 0xAFE, 0xB00, 0xB01, 0x1F300, 0x10FFFF};
    std::vector<std::uint8_t> daten;
    auto varint = [&](std::uint32_t v) {
        // Seven bits per byte, lowest first, with the top bit set while more follow: 0x7FF becomes
        // 0xFF, 0x0F.
        for (; v >= 0x80; v >>= 7) daten.push_back(static_cast<std::uint8_t>(0x80 | (v & 0x7F)));
        daten.push_back(static_cast<std::uint8_t>(v));
    };
    varint(static_cast<std::uint32_t>(anfaenge.size()));
    // Each start is stored as its distance from the one before, the first as its distance from 0;
    // 0x800 after 0x7FF is written as 1.
    for (std::size_t i = 0; i < anfaenge.size(); ++i) varint(static_cast<std::uint32_t>(anfaenge[i] - (i ? anfaenge[i - 1] : 0)));
    // Values run from 1 to 20 and leave out 0, so the 0 expected past the last code point cannot
    // be mistaken for a range's value.
    for (std::size_t i = 0; i < anfaenge.size(); ++i) daten.push_back(static_cast<std::uint8_t>(i + 1));
    const CompactRangeTable tabelle(plattform::Base64::Kodiere(daten), 1);
    for (std::size_t i = 0; i < anfaenge.size(); ++i) {
        // A range reaches to just before the next start, the last one to the end of the code
        // space.
        const std::int32_t ende = i + 1 < anfaenge.size() ? anfaenge[i + 1] - 1 : 0x10FFFF;
        for (std::int32_t cp = anfaenge[i]; cp <= ende; ++cp)
            if (tabelle.Of(cp) != i + 1) {
                // One report is enough: a broken lookup could otherwise log up to 1,114,112
                // failures.
                ADD_FAILURE() << std::hex << cp << ": " << tabelle.Of(cp);
                return;
            }
    }
    EXPECT_EQ(tabelle.Of(0x110000), 0);
}

TEST(UnicodeTabellen, DamagedCompactDataAreRefused) {
    // The intact string goes through the same constructor first, which shows that the refusals
    // below come from the damage. They must come from construction itself, as no lookup follows.
    EXPECT_EQ(CompactRangeTable("AgAFAQI=", 1).Of(7), 2);  // ranges at 0 and 5 with values 1, 2
    for (const char* kaputt : {"AgAF", "AgAFAQ==", "AgEFAQI=", "/w==", ""}) {
        EXPECT_THROW(CompactRangeTable(kaputt, 1), plattform::Fehler) << kaputt;
    }
    // 0x81 contributes 1 and asks for more, 0x01 adds 1 << 7, which makes 129 and moves pos to 2.
    // The 0x80 left there asks for a byte that does not exist, so the second read throws.
    std::vector<std::uint8_t> daten{0x81, 0x01, 0x80};
    std::size_t pos = 0;
    EXPECT_EQ(BidiClassTable::ReadVarint(daten, pos), 129u);
    EXPECT_EQ(pos, 2u);
    EXPECT_THROW(BidiClassTable::ReadVarint(daten, pos), plattform::UngueltigeDaten);
}

}  // namespace
}  // namespace orvane::ui
