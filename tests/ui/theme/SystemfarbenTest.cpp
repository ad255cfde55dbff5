/*
 * Checks the set of system colours as a value: whether its window colour counts as dark, and how
 * equality, hash and text form cover its fields. All cases start from one helper that varies only
 * the window colour, so the other seven colours stay constant.
 */
#include "ui/theme/Systemfarben.h"

#include <gtest/gtest.h>

namespace orvane::ui {
namespace {

Systemfarben mitFenster(Color fenster) {
    return Systemfarben{.Fenster = fenster,
                        .FensterText = {255, 255, 255, 255},
                        .Hervorhebung = {255, 26, 235, 255},
                        .HervorhebungText = {255, 0, 0, 0},
                        .Schaltflaeche = {255, 0, 0, 0},
                        .SchaltflaecheText = {255, 255, 255, 255},
                        .Verweis = {255, 255, 255, 0},
                        .TextAus = {255, 63, 242, 63}};
}

TEST(SystemfarbenTest, DunkelNachDerHelligkeitDesFensters) {
    // The limit lies between {127, 128, 128}, which is dark, and {128, 128, 128}, which is not.
    // Alpha has no influence: white with alpha 0 still counts as light.
    const std::pair<Color, bool> faelle[] = {
        {{255, 255, 255, 255}, false}, {{255, 0, 0, 0}, true},   {{255, 128, 128, 128}, false},
        {{255, 127, 128, 128}, true},  {{0, 255, 255, 255}, false}, {{255, 0, 0, 255}, true},
    };
    for (auto [fenster, dunkel] : faelle) EXPECT_EQ(mitFenster(fenster).IstDunkel(), dunkel) << plattform::Gedruckt(fenster);
}

TEST(SystemfarbenTest, GleichheitHashUndText) {
    const auto a = mitFenster({255, 0, 0, 0});
    auto b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // Both sides are unsigned, so a negative hash code is not sign-extended in a 64-bit size_t: -1
    // has to arrive as 4294967295.
    EXPECT_EQ(std::hash<Systemfarben>{}(a), static_cast<std::uint32_t>(a.GetHashCode()));
    // One step in the last field, from 242 to 241, is enough to show that equality and hash reach
    // the end of the list.
    b.TextAus.G = 241;
    EXPECT_FALSE(a == b);
    EXPECT_NE(a.GetHashCode(), b.GetHashCode());

    // The first colour's hash is the seed, then one wrapping multiply-add per colour.
    const Systemfarben eins{};
    auto h = static_cast<std::uint32_t>(plattform::HashCode(Color{}));
    // Eight colours make one seed and seven steps. The arithmetic is unsigned because it is meant
    // to wrap at 32 bits.
    for (int i = 0; i < 7; ++i) h = h * 2773833001u + static_cast<std::uint32_t>(plattform::HashCode(Color{}));
    EXPECT_EQ(static_cast<std::uint32_t>(eins.GetHashCode()), h);

    const std::string text = a.ToString();
    EXPECT_EQ(text.rfind("Systemfarben { Fenster = Color { A = 255, R = 0, G = 0, B = 0 }, FensterText = ", 0), 0u)
        << text;
    EXPECT_NE(text.find(", TextAus = Color { A = 255, R = 63, G = 242, B = 63 }, IstDunkel = True }"),
              std::string::npos)
        << text;
    EXPECT_TRUE(mitFenster({255, 255, 255, 255}).ToString().ends_with(", IstDunkel = False }"));
}

}  // namespace
}  // namespace orvane::ui
