/*
 * Checks that Lagetext::Dauer shows a duration in whole minutes, rounded up, and splits it into
 * hours and minutes from one hour on.
 */
#include "modell/ressourcen/Lagetext.h"

#include <gtest/gtest.h>

namespace orvane::modell {

using namespace std::chrono_literals;
using plattform::Dauer;

TEST(Lagetext, WholeMinutesRoundedUp) {
    struct Fall {
        Dauer dauer;
        const char* text;
    };
    // A single tick already counts as a minute, and negative spans show as 0. The largest value
    // guards the rounding: adding almost a minute before dividing would overflow there.
    const Fall faelle[] = {
        {Dauer{}, "0 Min."},
        {Dauer::AusTicks(1), "1 Min."},
        {60s, "1 Min."},
        {61s, "2 Min."},
        {59min, "59 Min."},
        {59min + 1s, "1 Std. 0 Min."},
        {1h, "1 Std. 0 Min."},
        {2h + 5min, "2 Std. 5 Min."},
        {192h, "192 Std. 0 Min."},
        {-5min, "0 Min."},
        {Dauer::AusTicks(std::numeric_limits<std::int64_t>::max()), "256204778 Std. 49 Min."},
    };
    for (const auto& fall : faelle) EXPECT_EQ(Lagetext::Dauer(fall.dauer), fall.text) << fall.dauer.Iso();
}

}  // namespace orvane::modell
