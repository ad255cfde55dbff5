// Deblocking eight and sixteen lines at once against the filter of each line on its own.

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "bilder/av1/Av1Deblocking.h"

using namespace orvane::bilder::av1;

TEST(Av1DeblockingTest, EightAndSixteenLinesEqualTheFilterOfEachLine) {
    std::array<Av1Probe, 16 * 8> flach{};
    if (!Av1Deblocking::FiltereAcht(flach.data() + 8, 1, 16, 4, 0, {}, 8)) GTEST_SKIP() << "no wide vectors here";
    // Samples near one level with small steps put every mask on and off, so lines of one edge
    // take different filters; both edge directions, every filter size of both plane kinds and
    // all depths; sixteen lines (16-bit lanes) up to 10 bits, where above that nothing is done.
    std::mt19937 zufall(9);
    struct Fall {
        int Groesse, Ebene;
    };
    const std::array<Fall, 5> faelle{{{4, 0}, {8, 0}, {16, 0}, {4, 1}, {8, 1}}};
    constexpr int B = 32;
    std::array<std::array<int, 3>, 2> wege{};
    for (int runde = 0; runde < 3000; ++runde) {
        const Fall f = faelle[static_cast<std::size_t>(runde % 5)];
        const int tiefe = std::array{8, 10, 12}[static_cast<std::size_t>(runde / 5 % 3)], shift = tiefe - 8;
        const Av1Filterstaerke s = Av1Deblocking::Staerke(static_cast<int>(zufall() % 64), static_cast<int>(zufall() % 8));
        const int streuung = static_cast<int>(zufall() % 4) + 1;
        std::vector<Av1Probe> ebene(B * B);
        for (auto& v : ebene) v = ((512 + static_cast<int>(zufall() % 9) - 4) * streuung / 4 + static_cast<int>(zufall() % 3)) << shift;
        // Now and then a step across the edge that only the narrow filter or none takes.
        const int stufe = static_cast<int>(zufall() % 4) == 0 ? static_cast<int>(zufall() % 40) << shift : 0;
        for (const bool senkrecht : {true, false}) {
            std::vector<Av1Probe> acht = ebene, einzeln;
            for (int y = 0; y < B; ++y)
                for (int x = 0; x < B; ++x)
                    if ((senkrecht ? x : y) >= 12) acht[static_cast<std::size_t>(y * B + x)] += stufe;
            einzeln = acht;
            const std::vector<Av1Probe> quelle = acht;
            // A vertical edge at x 12 across rows 8..23, or a horizontal one at y 12 along x 8..23.
            const int x = senkrecht ? 12 : 8, y = senkrecht ? 8 : 12;
            const std::ptrdiff_t step = senkrecht ? 1 : B, weiter = senkrecht ? B : 1;
            const int linien = runde / 15 % 2 == 0 ? 8 : 16;
            if (linien == 8) {
                ASSERT_TRUE(Av1Deblocking::FiltereAcht(acht.data() + y * B + x, step, weiter, f.Groesse, f.Ebene, s, tiefe));
            } else {
                const bool gefiltert =
                    Av1Deblocking::FiltereSechzehn(acht.data() + y * B + x, step, weiter, f.Groesse, f.Ebene, s, tiefe);
                ASSERT_EQ(gefiltert, tiefe <= 10);
                if (!gefiltert) {
                    ASSERT_EQ(acht, quelle);
                    continue;
                }
            }
            for (int i = 0; i < linien; ++i)
                Av1Deblocking::FiltereKante(einzeln, B, B, senkrecht ? x : x + i, senkrecht ? y + i : y, senkrecht ? 1 : 0,
                                            senkrecht ? 0 : 1, f.Groesse, f.Ebene, s, tiefe);
            ASSERT_EQ(acht, einzeln) << "Runde " << runde << ", " << linien << (senkrecht ? " senkrecht" : " waagrecht");
            // Per line: untouched, changed only next to the edge, or p(3) changed by a wide filter.
            for (int i = 0; i < linien; ++i) {
                auto stelle = [&](int k) {
                    return static_cast<std::size_t>(senkrecht ? (y + i) * B + x - k : (y - k) * B + x + i);
                };
                const bool nah = acht[stelle(1)] != quelle[stelle(1)], weit = acht[stelle(3)] != quelle[stelle(3)];
                wege[linien / 16][weit ? 2 : (nah ? 1 : 0)]++;
            }
        }
    }
    for (std::size_t l = 0; l < 2; ++l)
        for (std::size_t k = 0; k < 3; ++k) EXPECT_GT(wege[l][k], 0) << l << " " << k;
}
