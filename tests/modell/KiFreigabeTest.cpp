/*
 * Checks the rule by which a list of entries allows or blocks an AI on a machine, and how such
 * lists are read from JSON. The list is searched in order, the first entry for the pair decides,
 * and without a match the answer is yes.
 */
#include "modell/ressourcen/KiFreigabe.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/ressourcen/KiVorrangEintrag.h"

namespace orvane::modell {

TEST(KiFreigabe, FirstMatchingEntryDecides) {
    // Both pairs appear twice with opposite answers, once with the block first and once with the
    // approval first. That way neither "a block wins" nor "the last entry wins" could pass.
    const std::vector<KiFreigabe> freigaben{
        {.Rechner = "pc1", .Ki = "claude", .Erlaubt = false},
        {.Rechner = "pc1", .Ki = "claude", .Erlaubt = true},
        {.Rechner = "pc2", .Ki = "codex", .Erlaubt = true},
        {.Rechner = "pc2", .Ki = "codex", .Erlaubt = false},
    };
    struct Fall {
        const char* rechner;
        const char* ki;
        bool erlaubt;
    };
    const Fall faelle[] = {
        {"pc1", "claude", false},  // the block comes first
        {"pc1", "codex", true},    // no entry for the pair
        {"pc2", "codex", true},    // the approval comes first
        {"PC1", "claude", true},   // names compare exactly
        {"pc1", "Claude", true},
        {"", "", true},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(KiFreigabe::IstErlaubt(freigaben, fall.rechner, fall.ki), fall.erlaubt)
            << fall.rechner << " " << fall.ki;
    EXPECT_TRUE(KiFreigabe::IstErlaubt({}, "pc1", "claude"));
}

TEST(KiFreigabe, ListsReadFromTheService) {
    // The second entry spells its members "Rechner" and "KI", so names have to match regardless of
    // case when reading. The values keep their case and are compared exactly.
    auto freigaben = ModellJson::Lies<std::vector<KiFreigabe>>(
        R"([{"rechner":"pc1","ki":"claude","erlaubt":false},{"Rechner":"pc1","KI":"codex","erlaubt":true}])");
    ASSERT_EQ(freigaben.size(), 2u);
    EXPECT_FALSE(KiFreigabe::IstErlaubt(freigaben, "pc1", "claude"));
    EXPECT_EQ(ModellJson::Schreibe(KiVorrangEintrag{.Ki = "claude", .Modell = "opus", .Aufwand = "hoch"}),
              R"({"ki":"claude","modell":"opus","aufwand":"hoch","fuer":null})");
}

}  // namespace orvane::modell
