// The in-loop filters of the HEVC decoder on hand-made lines and planes: thresholds, the line
// filters, which edges a pass filters, and band and edge offsets.
#include <gtest/gtest.h>

#include <algorithm>

#include "bilder/hevc/HevcDeblock.h"
#include "bilder/hevc/HevcSao.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"

using namespace orvane::bilder::hevc;
using orvane::attrappen::Meldung;
using orvane::plattform::ArgumentFehler;
using Zeile = std::vector<std::int32_t>;

TEST(HevcFilterTest, BetaUndTcAusQp) {
    struct Fall {
        int q, betaOffset, tcOffset, tiefe, beta, tc;
    };
    const Fall faelle[] = {
        {30, 0, 0, 8, 22, 3},   {30, 0, 0, 10, 88, 12}, {15, 0, 0, 8, 0, 0},  // below 16 beta is 0
        {30, 2, -2, 8, 30, 2},  {50, 6, 6, 8, 64, 24},  {0, -6, -6, 8, 0, 0},  // offsets, clipped to the tables
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.q);
        EXPECT_EQ(HevcDeblock::Beta(f.q, f.betaOffset, f.tiefe), f.beta);
        EXPECT_EQ(HevcDeblock::Tc(f.q, f.tcOffset, f.tiefe), f.tc);
    }
}

TEST(HevcFilterTest, StarkerUndSchwacherFilter) {
    const Zeile stufe{100, 100, 100, 100, 110, 110, 110, 110};
    EXPECT_FALSE(HevcDeblock::DecideStrong(&stufe, 22, 3));  // |p0 - q0| too large for tC 3
    EXPECT_TRUE(HevcDeblock::DecideStrong(&stufe, 64, 24));
    EXPECT_EQ(HevcDeblock::FilterStrong(&stufe, 24), (Zeile{100, 101, 103, 104, 106, 108, 109, 110}));
    // Each result stays within 2 tC of its input.
    EXPECT_EQ(HevcDeblock::FilterStrong(&stufe, 1), (Zeile{100, 101, 102, 102, 108, 108, 109, 110}));

    const Zeile schwach{100, 100, 100, 100, 120, 120, 120, 120};
    EXPECT_EQ(HevcDeblock::FilterWeak(&schwach, 3, true, true, 8), (Zeile{100, 100, 101, 103, 117, 119, 120, 120}));
    EXPECT_EQ(HevcDeblock::FilterWeak(&schwach, 3, false, false, 8), (Zeile{100, 100, 100, 103, 117, 120, 120, 120}));
    // A step of at least 10 tC is an edge of the picture, not of the blocks.
    const Zeile kante{100, 100, 100, 100, 200, 200, 200, 200};
    EXPECT_EQ(HevcDeblock::FilterWeak(&kante, 3, true, true, 8), kante);
    // Results are clipped to the sample range.
    const Zeile unten{1, 1, 1, 1, 0, 20, 20, 20};
    EXPECT_EQ(HevcDeblock::FilterWeak(&unten, 3, false, false, 8), (Zeile{1, 1, 1, 0, 3, 20, 20, 20}));

    const Zeile kurz(7, 0);
    EXPECT_EQ(Meldung<ArgumentFehler>([&] { HevcDeblock::FilterWeak(&kurz, 3, true, true, 8); }),
              "Deblocking erwartet 8 Abtastwerte.");
    try {
        HevcDeblock::DecideStrong(nullptr, 22, 3);
        ADD_FAILURE();
    } catch (const ArgumentFehler& f) {
        EXPECT_EQ(f.Parameter(), "s");
    }
}

namespace {

// A plane of `breite` x `hoehe` with vertical steps of 20 at the given columns (80 at the left),
// and maps of a `lumaBreite` x `lumaHoehe` picture with edges at the given luma columns in every
// row of 4x4 blocks, all at QP 30.
struct Ebene {
    int breite, hoehe;
    std::vector<std::int32_t> samples;
    std::vector<std::uint8_t> marken;
    std::vector<std::int8_t> qp;
    HevcDeblock::Kanten kanten;

    Ebene(int b, int h, std::initializer_list<int> stufen, std::initializer_list<int> markiert, int lumaBreite, int lumaHoehe)
        : breite(b), hoehe(h), samples(static_cast<std::size_t>(b * h)) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < b; ++x) {
                int wert = 80;
                for (int s : stufen) wert += x >= s ? 20 : 0;
                samples[static_cast<std::size_t>(y * b + x)] = wert;
            }
        }
        const int b4 = (lumaBreite + 3) / 4;
        marken.assign(static_cast<std::size_t>(b4 * ((lumaHoehe + 3) / 4)), 0);
        qp.assign(marken.size(), 30);
        for (int y4 = 0; y4 < (lumaHoehe + 3) / 4; ++y4)
            for (int x : markiert) marken[static_cast<std::size_t>(y4 * b4 + x / 4)] = 1;
        kanten = HevcDeblock::Kanten{.Vertical = marken.data(), .Horizontal = marken.data(), .Qp = qp.data(), .Breite4 = b4};
    }
    std::vector<std::int32_t> Reihe(int y) const {
        return {samples.begin() + y * breite, samples.begin() + (y + 1) * breite};
    }
};

}  // namespace

// Edges between 4x4 transform blocks at x = 4 lie off the 8x8 grid and are never filtered;
// the one at x = 8 is (beta 22, tC 3 at QP 30: weak filter).
TEST(HevcFilterTest, NurKantenImAchterRaster) {
    Ebene e(16, 8, {4, 8}, {4, 8}, 16, 8);
    HevcDeblock::FilterLumaEdges(e.samples, e.breite, e.hoehe, e.kanten, true, 8);
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(e.Reihe(y), (Zeile{80, 80, 80, 80, 100, 100, 101, 103, 117, 119, 120, 120, 120, 120, 120, 120})) << y;
    }
    // The same plane standing on its side for the horizontal pass; the picture border stays.
    Ebene quer(8, 16, {}, {}, 8, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) quer.samples[static_cast<std::size_t>(y * 8 + x)] = 80 + (y >= 4 ? 20 : 0) + (y >= 8 ? 20 : 0);
    // Marks at y = 0 (the border), y = 4 (off the grid) and y = 8.
    std::fill(quer.marken.begin(), quer.marken.begin() + 6, 1);
    HevcDeblock::FilterLumaEdges(quer.samples, 8, 16, quer.kanten, false, 8);
    const int spalte[16] = {80, 80, 80, 80, 100, 100, 101, 103, 117, 119, 120, 120, 120, 120, 120, 120};
    for (int y = 0; y < 16; ++y) EXPECT_EQ(quer.samples[static_cast<std::size_t>(y * 8 + 3)], spalte[y]) << y;
}

// 4:2:0 chroma is filtered only at chroma x = 8, 16, ... (luma 16, 32, ...), with tC from QpC.
TEST(HevcFilterTest, ChromaKantenImAchterRasterDerChromaEbene) {
    Ebene e(16, 4, {4, 8}, {8, 16}, 32, 8);
    HevcDeblock::FilterChromaEdges(e.samples, e.breite, e.hoehe, 2, 2, e.kanten, true, 0, 1, 8);
    // QpC(30) = 29, tC'[31] = 3: p0 and q0 move by Clip3(-3, 3, (4 * 20 + 4) >> 3).
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(e.Reihe(y), (Zeile{80, 80, 80, 80, 100, 100, 100, 103, 117, 120, 120, 120, 120, 120, 120, 120})) << y;
    }
    EXPECT_EQ(Meldung<ArgumentFehler>([&] { HevcDeblock::FilterChromaEdges(e.samples, 15, 4, 2, 2, e.kanten, true, 0, 1, 8); }),
              "Abtastzahl passt nicht zu width*height.");
}

TEST(HevcFilterTest, BandOffsetUmlaufendeBaender) {
    // Band position 30 covers bands 30, 31, 0 and 1; band 1 takes the fourth offset.
    const std::vector<std::int32_t> samples{244, 250, 3, 9, 20, 255};
    const std::vector<std::int32_t> offsets{1, 2, 3, 4};
    EXPECT_EQ(HevcSao::ApplyBandOffset(&samples, 6, 1, 30, &offsets, 8), (std::vector<std::int32_t>{245, 252, 6, 13, 20, 255}));
    // At 10 bits the bands are 32 wide: 1000 lies in band 31.
    const std::vector<std::int32_t> zehn{1000, 40};
    EXPECT_EQ(HevcSao::ApplyBandOffset(&zehn, 2, 1, 30, &offsets, 10), (std::vector<std::int32_t>{1002, 44}));

    const std::vector<std::int32_t> drei{1, 2, 3};
    EXPECT_EQ(Meldung<ArgumentFehler>([&] { HevcSao::ApplyBandOffset(&samples, 6, 1, 0, &drei, 8); }),
              "Band-Offset erwartet 4 Offsets.");
    EXPECT_EQ(Meldung<ArgumentFehler>([&] { HevcSao::ApplyBandOffset(&samples, 5, 1, 0, &offsets, 8); }),
              "Abtastzahl passt nicht zu width*height.");
}

TEST(HevcFilterTest, EdgeOffsetNachKlasse) {
    // Offsets as decoded: valley +1, concave corner +2, convex corner -3, peak -4.
    const std::vector<std::int32_t> offsets{1, 2, 0, -3, -4};
    // Class 0 (left, right): the first and last column keep their samples.
    const std::vector<std::int32_t> reihe{0, 5, 10, 10, 30, 20, 90};
    EXPECT_EQ(HevcSao::ApplyEdgeOffset(&reihe, 7, 1, 0, &offsets, 8), (std::vector<std::int32_t>{0, 5, 7, 12, 26, 21, 90}));
    // Class 2 (upper left, lower right) on a 3x3 plane: only the centre has both neighbours.
    const std::vector<std::int32_t> feld{50, 0, 0, 0, 40, 0, 0, 0, 50};
    EXPECT_EQ(HevcSao::ApplyEdgeOffset(&feld, 3, 3, 2, &offsets, 8), (std::vector<std::int32_t>{50, 0, 0, 0, 41, 0, 0, 0, 50}));
    // Class 3 (upper right, lower left) sees no valley there.
    EXPECT_EQ(HevcSao::ApplyEdgeOffset(&feld, 3, 3, 3, &offsets, 8)[4], 40 - 4);

    const std::vector<std::int32_t> vier{1, 2, 0, -3};
    EXPECT_EQ(Meldung<ArgumentFehler>([&] { HevcSao::ApplyEdgeOffset(&reihe, 7, 1, 0, &vier, 8); }),
              "Kanten-Offset erwartet 5 Offsets.");
    EXPECT_EQ(Meldung<ArgumentFehler>([&] { HevcSao::ApplyEdgeOffset(&reihe, 7, 1, 4, &offsets, 8); }),
              "Ungueltige Kantenklasse 4.");
    EXPECT_EQ(Meldung<ArgumentFehler>([&] { HevcSao::ApplyEdgeOffset(nullptr, 7, 1, 0, &offsets, 8); }),
              "samples darf nicht null sein.");
}
