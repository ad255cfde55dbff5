/*
 * Checks the rules for product names and release numbers. Each rule returns the cleaned value or
 * nothing, so a refusal is an empty result and not an exception, and the tables pair each input
 * with the expected outcome.
 */
#include "modell/arbeit/Versionsregeln.h"

#include <gtest/gtest.h>

namespace orvane::modell {

TEST(Versionsregeln, ProductNames) {
    struct Fall {
        std::optional<std::string> Text;
        std::optional<std::string> Produkt;
    };
    // Forty characters are the longest name accepted, and the case with one more is refused.
    const std::string vierzig(40, 'a');
    // Blanks and tabs around the name are cut off, but one inside it is an error. Letters beyond
    // ASCII are refused, as is a slash.
    for (const auto& fall : {
             Fall{"  Seitwerk \t", "Seitwerk"},
             Fall{"Orvane.Kasse-2_x", "Orvane.Kasse-2_x"},
             Fall{vierzig, vierzig},
             Fall{vierzig + "b", std::nullopt},
             Fall{"Seit werk", std::nullopt},
             Fall{"Seitwerk/2", std::nullopt},
             Fall{"Größe", std::nullopt},
             Fall{"", std::nullopt},
             Fall{"   ", std::nullopt},
             Fall{std::nullopt, std::nullopt},
         }) {
        EXPECT_EQ(Versionsregeln::Produkt(fall.Text), fall.Produkt) << fall.Text.value_or("(null)");
    }
}

TEST(Versionsregeln, ReleaseNumbersHaveOneToSixPartsUpTo65535) {
    using Teile = std::vector<std::int32_t>;
    struct Fall {
        std::optional<std::string> Text;
        std::optional<Teile> Ergebnis;
    };
    // Each part may be at most 65535, and leading zeros vanish, so "0117" is 117. The part
    // 99999999999 does not even fit into 32 bits and has to be refused instead of wrapping. Empty
    // parts, signs and inner blanks are errors, while blanks around the whole text are cut off.
    for (const auto& fall : {
             Fall{"2.3.0.117", Teile{2, 3, 0, 117}},
             Fall{"7", Teile{7}},
             Fall{" 1.2 ", Teile{1, 2}},
             Fall{"1.2.3.4.5.6", Teile{1, 2, 3, 4, 5, 6}},
             Fall{"2.65535", Teile{2, 65535}},
             Fall{"2.3.0.0117", Teile{2, 3, 0, 117}},
             Fall{"007", Teile{7}},
             Fall{"1.2.3.4.5.6.7", std::nullopt},
             Fall{"2.65536", std::nullopt},
             Fall{"2.99999999999", std::nullopt},
             Fall{"2.3..1", std::nullopt},
             Fall{"2.3.", std::nullopt},
             Fall{".1", std::nullopt},
             Fall{"2.x", std::nullopt},
             Fall{"2.3.x", std::nullopt},
             Fall{"+1.2", std::nullopt},
             Fall{"-1", std::nullopt},
             Fall{"1. 2", std::nullopt},
             Fall{"1,2", std::nullopt},
             Fall{"١.٢", std::nullopt},  // digits of another script
             Fall{"", std::nullopt},
             Fall{std::nullopt, std::nullopt},
         }) {
        EXPECT_EQ(Versionsregeln::Teile(fall.Text), fall.Ergebnis) << fall.Text.value_or("(null)");
    }
}

}  // namespace orvane::modell
