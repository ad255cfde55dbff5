// What a frame uploads of its changed rectangles: every changed pixel inside the surface once,
// nothing outside them, and the whole surface once when they cover most of it.
#include <gtest/gtest.h>

#include <vector>

#include "ui/gpu/Bereichsmenge.h"
#include "ui/hosts/GpuZusammensetzer.h"

namespace orvane::ui::gpu::test {
namespace {

// How often each pixel of a breite x hoehe surface is covered by the rectangles (clipped).
std::vector<int> Deckung(const std::vector<PixelRechteck>& rechtecke, int breite, int hoehe) {
    std::vector<int> zahl(static_cast<std::size_t>(breite * hoehe));
    for (const auto& r : rechtecke) {
        for (int y = std::max(r.Y, 0); y < std::min(r.Unten(), hoehe); ++y) {
            for (int x = std::max(r.X, 0); x < std::min(r.Rechts(), breite); ++x) ++zahl[static_cast<std::size_t>(y * breite + x)];
        }
    }
    return zahl;
}

TEST(Hochladebereiche, JederGeaendertePixelGenauEinmal) {
    constexpr int B = 40;
    constexpr int H = 30;
    const std::vector<std::vector<PixelRechteck>> faelle{
        // Overlapping, nested, equal, touching and partly outside the surface.
        {{2, 2, 10, 8}, {6, 4, 10, 8}, {7, 5, 2, 2}, {2, 2, 10, 8}, {16, 4, 3, 3}, {-5, 20, 10, 20}, {35, -3, 10, 6}},
        // A cross: the second rectangle cuts the first into pieces.
        {{0, 10, 15, 4}, {5, 0, 4, 14}},
        // Empty ones and one entirely outside.
        {{3, 3, 0, 5}, {3, 3, 5, -1}, {50, 50, 4, 4}, {1, 1, 1, 1}},
    };
    for (const auto& bereiche : faelle) {
        const auto teile = GpuZusammensetzer::Hochladebereiche(bereiche.data(), static_cast<int>(bereiche.size()), B, H);
        const auto gewollt = Deckung(bereiche, B, H);
        const auto geladen = Deckung(teile, B, H);
        std::int64_t mehr = 0;
        for (std::size_t i = 0; i < gewollt.size(); ++i) {
            ASSERT_LE(geladen[i], 1) << "Pixel " << i % B << ", " << i / B;
            if (gewollt[i] > 0) {
                ASSERT_EQ(geladen[i], 1) << "Pixel " << i % B << ", " << i / B;
            }
            mehr += geladen[i] - (gewollt[i] > 0 ? 1 : 0);
        }
        // United boxes take in unchanged pixels, never more than the overlaps they save.
        std::int64_t ueberlapp = 0;
        for (std::size_t i = 0; i < gewollt.size(); ++i) ueberlapp += std::max(gewollt[i] - 1, 0);
        EXPECT_LE(mehr, ueberlapp);
        for (const auto& t : teile) {
            EXPECT_FALSE(t.IstLeer());
            EXPECT_EQ(t.Schnitt({0, 0, B, H}), t);
        }
    }
    EXPECT_TRUE(GpuZusammensetzer::Hochladebereiche(nullptr, 3, B, H).empty());
    // A row of overlapping buttons goes up as one box; a cross stays in pieces.
    const PixelRechteck reihe[] = {{2, 2, 6, 4}, {6, 2, 6, 5}, {10, 2, 6, 4}};
    EXPECT_EQ(GpuZusammensetzer::Hochladebereiche(reihe, 3, B, H), (std::vector<PixelRechteck>{{2, 2, 14, 5}}));
    EXPECT_EQ(GpuZusammensetzer::Hochladebereiche(faelle[1].data(), 2, B, H).size(), 2u);
}

// A theme switch of a 520 x 340 window reports some thirty rectangles that overlap over most of
// the window and hold far more pixels than it has: like those, they go up as the whole surface
// once.
TEST(Hochladebereiche, DeckenSieDasMeisteWirdDieFlaecheEinmalGeladen) {
    constexpr int B = 520;
    constexpr int H = 340;
    std::vector<PixelRechteck> bereiche{{0, 0, B, 40}, {0, 0, 180, H}};
    for (int i = 0; i < 29; ++i) bereiche.push_back({180 + (i % 5) * 60, 40 + (i / 5) * 48, 120, 96});
    const auto teile = GpuZusammensetzer::Hochladebereiche(bereiche.data(), static_cast<int>(bereiche.size()), B, H);
    ASSERT_EQ(teile.size(), 1u);
    EXPECT_EQ(teile[0], (PixelRechteck{0, 0, B, H}));
    // Half of the window or less stays in its pieces.
    const PixelRechteck haelfte[] = {{0, 0, B, H / 2}, {0, 0, B / 2, H / 2}};
    const auto stuecke = GpuZusammensetzer::Hochladebereiche(haelfte, 2, B, H);
    ASSERT_EQ(stuecke.size(), 1u);
    EXPECT_EQ(stuecke[0], haelfte[0]);
}

TEST(Bereichsmenge, FuegtNurDasNeueHinzuUndNenntDasFehlende) {
    Bereichsmenge menge;
    EXPECT_EQ(menge.Fuege({0, 0, 4, 4}).size(), 1u);
    // Only the column and the row beyond the first square are new.
    const auto neu = menge.Fuege({2, 2, 4, 4});
    std::int64_t flaeche = 0;
    for (const auto& t : neu) flaeche += t.Flaeche();
    EXPECT_EQ(flaeche, 16 - 4);
    EXPECT_EQ(menge.Flaeche(), 16 + 12);
    EXPECT_TRUE(menge.Fuege({1, 1, 2, 2}).empty());
    const auto fehlend = menge.Fehlend({0, 0, 6, 6});
    std::int64_t rest = 0;
    for (const auto& t : fehlend) rest += t.Flaeche();
    EXPECT_EQ(rest, 36 - 28);
    EXPECT_EQ(menge.Flaeche(), 28);
}

}  // namespace
}  // namespace orvane::ui::gpu::test
