#include <gtest/gtest.h>

#include <sstream>

#include "ui/text/satz/ScriptItemizer.h"

namespace orvane::ui {
namespace {

using Runs = std::vector<ScriptRun>;

TEST(ScriptItemizer, RunsOfOneScript) {
    struct Fall {
        const char* name;
        std::vector<std::int32_t> text;
        Runs runs;
    };
    const Fall faelle[] = {
        {"leer", {}, {}},
        {"nur Leerzeichen und Ziffern", {0x20, 0x31, 0x32, 0x20}, {{0, 4, Script::Common}}},
        {"Latein, Leerzeichen, Hebräisch", {0x61, 0x20, 0x5D0}, {{0, 2, Script::Latin}, {2, 1, Script::Hebrew}}},
        {"Leerzeichen und Zeichen vor dem ersten Buchstaben", {0x20, 0x301, 0x61}, {{0, 3, Script::Latin}}},
        {"Klammer um Hebräisch", {0x61, 0x28, 0x5D0, 0x29},
         {{0, 2, Script::Latin}, {2, 1, Script::Hebrew}, {3, 1, Script::Common}}},
        {"Ziffern zwischen arabischen Wörtern", {0x627, 0x20, 0x31, 0x32, 0x20, 0x628}, {{0, 6, Script::Arabic}}},
        {"Klammer in einer Schrift", {0x61, 0x28, 0x62, 0x29, 0x63}, {{0, 5, Script::Latin}}},
        {"Klammer vor dem ersten Buchstaben", {0x28, 0x5D0, 0x29, 0x61},
         {{0, 3, Script::Hebrew}, {3, 1, Script::Latin}}},
    };
    for (const auto& f : faelle) EXPECT_EQ(ScriptItemizer::Itemize(f.text), f.runs) << f.name;
    std::ostringstream aus;
    aus << ScriptRun{2, 3, Script::Hebrew};
    EXPECT_EQ(aus.str(), "ScriptRun { Start = 2, Length = 3, Script = Hebrew }");
}

// Pasted text with many unclosed brackets: the stack keeps the newest 64, so each closing bracket
// searches at most 64 entries and a pair opened before the oldest kept one is forgotten.
TEST(ScriptItemizer, OpenBracketsAreBoundedDroppingTheOldest) {
    std::vector<std::int32_t> text{0x61, 0x5B};  // Latin "[" stays open
    text.insert(text.end(), 100000, 0x28);
    text.push_back(0x5D0);
    text.push_back(0x5D);  // its "]" is beyond the bound now
    auto runs = ScriptItemizer::Itemize(text);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (ScriptRun{0, 100002, Script::Latin}));
    EXPECT_EQ(runs[1], (ScriptRun{100002, 2, Script::Hebrew}));

    std::vector<std::int32_t> nah{0x61, 0x5B};
    nah.insert(nah.end(), ScriptItemizer::MaxOpenBrackets - 1, 0x28);
    nah.push_back(0x5D0);
    nah.push_back(0x5D);  // still within the bound: back to Latin
    EXPECT_EQ(ScriptItemizer::Itemize(nah).back(), (ScriptRun{static_cast<std::int32_t>(nah.size()) - 1, 1, Script::Common}));
}

}  // namespace
}  // namespace orvane::ui
