/*
 * Checks the line break decision after each code point of short texts, from letters and hyphens to
 * ideographs and emoji sequences. The helper runs the algorithm over a whole text and returns one
 * class per position, which the table of cases compares in full. A few single rules and the check
 * of the target's length follow.
 */
#include <gtest/gtest.h>

#include "plattform/Fehler.h"
#include "ui/text/Zeilenumbruch.h"

namespace orvane::ui {
namespace {

constexpr Umbruch K = Umbruch::Kein, E = Umbruch::Erlaubt, P = Umbruch::Pflicht;

// The target must be at least as long as the text, so it is sized before the call.
std::vector<Umbruch> Klassen(const std::vector<std::int32_t>& text) {
    std::vector<Umbruch> nach(text.size());
    Zeilenumbruch::Bestimme(text, nach);
    return nach;
}

TEST(Zeilenumbruch, ClassesOfTypicalTexts) {
    struct Fall {
        const char* name;
        std::vector<std::int32_t> text;
        std::vector<Umbruch> klassen;
    };
    // klassen[i] is the decision after text[i]. In "ab c" the break is allowed after the space,
    // not before it; in CR LF the duty to break moves behind the LF. The last position is Pflicht
    // in each case.
    const Fall faelle[] = {
        {"ein Zeichen", {0x61}, {P}},
        {"CR LF", {0x61, 0x0D, 0x0A, 0x62}, {K, K, P, P}},
        {"einzelnes CR", {0x0D, 0x62}, {P, P}},
        {"zwei Wörter", {0x61, 0x62, 0x20, 0x63}, {K, K, E, P}},
        {"Bindestrich zwischen Buchstaben", {0x61, 0x2D, 0x62}, {K, E, P}},
        {"Bindestrich vor Ziffer", {0x61, 0x2D, 0x31}, {K, K, P}},
        {"Bindestrich am Anfang", {0x2D, 0x62}, {K, P}},
        {"Ideogramme mit Satzzeichen", {0x300C, 0x4E00, 0x4E8C, 0x3002, 0x4E09}, {K, E, K, E, P}},
        {"geschütztes Leerzeichen", {0x61, 0xA0, 0x62}, {K, K, P}},
        {"Emoji mit Hautton", {0x1F44D, 0x1F3FB, 0x20, 0x61}, {K, K, E, P}},
        {"Emoji mit ZWJ", {0x1F469, 0x200D, 0x1F4BB}, {K, K, P}},
        {"Nullbreites Leerzeichen", {0x61, 0x200B, 0x62}, {K, E, P}},
        {"Zeilentrenner", {0x61, 0x2028, 0x62}, {K, P, P}},
        {"kombinierendes Zeichen", {0x61, 0x301, 0x20}, {K, K, P}},
    };
    for (const auto& f : faelle) EXPECT_EQ(Klassen(f.text), f.klassen) << f.name;
    EXPECT_EQ(Zeilenumbruch::Regel(-1, 0x0D, 0x0A), K);
    EXPECT_FALSE(Zeilenumbruch::IstLeerraum(0x2007));
    EXPECT_TRUE(Zeilenumbruch::IstBuchstabe(0x5D0));
    EXPECT_FALSE(Zeilenumbruch::IstKombinierend(0x110000));
}

TEST(Zeilenumbruch, ShortTargetIsAnArgumentError) {
    std::vector<std::int32_t> text(1000, 0x61);
    // One entry short, the smallest shortfall that must be refused.
    std::vector<Umbruch> nach(999);
    try {
        Zeilenumbruch::Bestimme(text, nach);
        FAIL();
    } catch (const plattform::ArgumentFehler& f) {
        EXPECT_STREQ(f.Meldung(), "Der Ergebnispuffer ist kürzer als der Text.");
    }
    // Empty text with an empty target is valid and must not throw.
    Zeilenumbruch::Bestimme({}, {});
}

}  // namespace
}  // namespace orvane::ui
