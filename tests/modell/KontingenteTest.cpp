/*
 * Checks what Kontingente reads from an agent's free-text message: whether it reports a used-up
 * limit, and how long until the limit resets. IstGrenze looks for known phrases and a
 * free-standing 429, FreiIn for a time span after the words about the reset. Null and empty
 * messages are valid input and yield "no limit" and no duration.
 */
#include "modell/ressourcen/Kontingente.h"

#include <gtest/gtest.h>

namespace orvane::modell {

using namespace std::chrono_literals;
using plattform::Dauer;

TEST(Kontingente, LimitInAgentMessages) {
    struct Fall {
        std::optional<std::string_view> meldung;
        bool grenze;
    };
    // The number has to stand alone: brackets, "=" and commas may touch it, while letters, digits,
    // dots and hyphens may not. The "ä" case matters because that letter is more than one byte in
    // UTF-8 and must still count as a letter.
    const Fall faelle[] = {
        {"HTTP 429 Too Many Requests", true},  // by the word list
        {"Error 429", true},                   // by the pattern
        {"429", true},
        {"(429)", true},
        {"status=429,", true},
        {"version 1.429", false},
        {"4290 tokens", false},
        {"x-429", false},
        {"429-fach", false},
        {"Fehler429", false},
        {"ä429", false},
        {"4291", false},
        {"You have reached your usage limit.", true},
        {"RESOURCE_EXHAUSTED: try later", true},
        {"Quota exceeded", true},
        {"Rate_Limit", true},
        {"limit", false},
        {"", false},
        {std::nullopt, false},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Kontingente::IstGrenze(fall.meldung), fall.grenze) << fall.meldung.value_or("<null>");
}

TEST(Kontingente, TimeUntilTheLimitResets) {
    struct Fall {
        std::optional<std::string_view> meldung;
        std::optional<Dauer> dauer;
    };
    // No value means that no usable time was found, which is why "0m" does not give a duration of
    // zero. Hours, minutes and seconds are each optional and are added up, with or without blanks,
    // and 8 days is the longest span accepted.
    const Fall faelle[] = {
        {"You have reached your usage limit. Your limit resets in 2h 5m.", Dauer(2h + 5min)},
        {"Resets in 30s", Dauer(30s)},
        {"RESET IN 1h", Dauer(1h)},
        {"resets in 1 h 2 m 3 s", Dauer(1h + 2min + 3s)},
        {"resets in 250ms", std::nullopt},  // no group takes part
        {"resets in 200h", std::nullopt},   // 8 days 8 hours
        {"resets in 192h", Dauer(192h)},    // exactly 8 days
        {"resets in 0m", std::nullopt},
        {"resets in soon, resets in 5m", std::nullopt},  // the first match counts
        {"resets at 5pm", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Kontingente::FreiIn(fall.meldung), fall.dauer) << fall.meldung.value_or("<null>");
}

}  // namespace orvane::modell
