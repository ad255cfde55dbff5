// Loop restoration over whole planes: the stripe and unit windows against the block-by-block
// filters on random planes, every unit type, subsampling and bit depth.

#include <gtest/gtest.h>

#include <random>

#include "bilder/av1/Av1LoopRestoration.h"

using namespace orvane::bilder::av1;

namespace {

struct Fall {
    int Width, Height, SubX, SubY, UnitSize, BitDepth;
};

// A plane with its unit grid, at the plane's own size, units as the frame header counts them.
struct Ebene {
    // The deblocked plane and its seam rows, which the stripe windows read.
    std::vector<Av1Probe> Deblocked, Naht, Samples;
    std::vector<std::uint8_t> Types;
    std::vector<std::array<std::int32_t, 6>> Wiener;
    std::vector<std::int32_t> SgrSet;
    std::vector<std::array<std::int32_t, 2>> SgrXqd;
    Av1Restaurierungsebene E;
};

Ebene Baue(const Fall& f, std::mt19937& zufall) {
    Ebene e;
    const int w = (f.Width + f.SubX) >> f.SubX, h = (f.Height + f.SubY) >> f.SubY;
    // The plane is padded past the visible size, as the decoder's planes are.
    const int pw = w + 5, ph = h + 3;
    const int hoechst = (1 << f.BitDepth) - 1;
    std::uniform_int_distribution<int> wert(0, hoechst), rauschen(-12, 12);
    e.Samples.resize(static_cast<std::size_t>(pw * ph));
    e.Deblocked.resize(e.Samples.size());
    // Smooth with noise so that the self-guided filter meets both flat and busy boxes; some
    // areas saturate at either end.
    const int basis = wert(zufall);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            const auto i = static_cast<std::size_t>(y * pw + x);
            const int glatt = (basis + x * 3 + y * 5) % (hoechst + 1);
            e.Samples[i] = (x / 16 + y / 16) % 5 == 0 ? wert(zufall) : std::clamp(glatt + rauschen(zufall), 0, hoechst);
            e.Deblocked[i] = std::clamp(e.Samples[i] + rauschen(zufall), 0, hoechst);
        }
    const int rows = std::max(1, (h + f.UnitSize / 2) / f.UnitSize), cols = std::max(1, (w + f.UnitSize / 2) / f.UnitSize);
    const auto n = static_cast<std::size_t>(rows * cols);
    std::uniform_int_distribution<int> typ(0, 2), satz(0, 15);
    for (std::size_t u = 0; u < n; ++u) {
        // The first two units take the Wiener and the self-guided filter, so that every case
        // restores something.
        e.Types.push_back(static_cast<std::uint8_t>(u < 2 ? 1 + static_cast<int>(u) : typ(zufall)));
        e.Wiener.push_back({std::uniform_int_distribution<int>(-5, 10)(zufall), std::uniform_int_distribution<int>(-23, 8)(zufall),
                            std::uniform_int_distribution<int>(-17, 46)(zufall), std::uniform_int_distribution<int>(-5, 10)(zufall),
                            std::uniform_int_distribution<int>(-23, 8)(zufall), std::uniform_int_distribution<int>(-17, 46)(zufall)});
        e.SgrSet.push_back(satz(zufall));
        e.SgrXqd.push_back({std::uniform_int_distribution<int>(-96, 31)(zufall), std::uniform_int_distribution<int>(-32, 95)(zufall)});
    }
    e.Naht = Av1LoopRestoration::Nahtzeilen(e.Deblocked.data(), pw, ph, f.SubY);
    e.E = {e.Naht, e.Samples, pw, ph, f.SubX, f.SubY, w - 1, h - 1, f.UnitSize, rows, cols, e.Types, e.Wiener, e.SgrSet, e.SgrXqd};
    return e;
}

}  // namespace

TEST(Av1LoopRestorationTest, StripeWindowsEqualTheBlockFilters) {
    std::mt19937 zufall(11);
    const Fall faelle[] = {
        {150, 140, 1, 1, 64, 8},  {150, 140, 1, 1, 32, 10}, {97, 75, 0, 0, 64, 8},  {97, 75, 0, 0, 64, 12},
        {130, 70, 1, 0, 64, 10},  {33, 9, 1, 1, 32, 8},     {300, 130, 0, 0, 128, 8}, {61, 200, 1, 1, 64, 12},
    };
    for (const Fall& f : faelle)
        for (int lauf = 0; lauf < 3; ++lauf) {
            Ebene schnell = Baue(f, zufall);
            Ebene block = schnell;
            schnell.E.Deblocked = schnell.Naht;
            // The block filters read the whole deblocked plane, not the seam rows.
            block.E.Deblocked = block.Deblocked;
            block.E.Samples = block.Samples;
            block.E.Types = block.Types;
            block.E.Wiener = block.Wiener;
            block.E.SgrSet = block.SgrSet;
            block.E.SgrXqd = block.SgrXqd;
            const std::vector<Av1Probe> vorher = schnell.Samples;
            Av1LoopRestoration::RestauriereEbene(schnell.E, f.BitDepth);
            Av1LoopRestoration::RestauriereBlockweise(block.E, f.BitDepth);
            EXPECT_NE(block.Samples, vorher) << f.Width << "x" << f.Height << " at " << f.BitDepth;
            ASSERT_EQ(schnell.Samples, block.Samples) << f.Width << "x" << f.Height << " sub " << f.SubX << f.SubY
                                                      << " unit " << f.UnitSize << " at " << f.BitDepth << " run " << lauf;
        }
}

TEST(Av1LoopRestorationTest, UnitsThatFilterNothingLeaveThePlane) {
    std::mt19937 zufall(5);
    Ebene e = Baue({80, 80, 0, 0, 64, 8}, zufall);
    std::fill(e.Types.begin(), e.Types.end(), std::uint8_t{0});
    const std::vector<Av1Probe> vorher = e.Samples;
    Av1LoopRestoration::RestauriereEbene(e.E, 8);
    EXPECT_EQ(e.Samples, vorher);
}
