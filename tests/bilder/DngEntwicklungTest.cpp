// DNG development: levels, white balance, the colour matrix, the sRGB curve and bilinear
// demosaicing, on small raw images built in place.

#include <gtest/gtest.h>

#include <cmath>

#include "bilder/dng/BayerDemosaic.h"
#include "bilder/dng/DngReader.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"

using namespace orvane::bilder::dng;
using orvane::attrappen::Meldung;
using orvane::plattform::ArgumentFehler;

namespace {

DngRawImage Roh(std::int32_t w, std::int32_t h, std::vector<std::uint16_t> proben, double schwarz, double weiss,
                std::vector<std::int32_t> muster = {0, 1, 1, 2}) {
    DngRawImage r;
    r.Width = w;
    r.Height = h;
    r.Samples = std::make_shared<const std::vector<std::uint16_t>>(std::move(proben));
    r.Pattern = std::make_shared<const std::vector<std::int32_t>>(std::move(muster));
    r.BlackLevel = schwarz;
    r.WhiteLevel = weiss;
    return r;
}

int Acht(double linear) { return static_cast<int>(std::nearbyint(DngReader::SrgbCurve(linear) * 255)); }

}  // namespace

TEST(DngEntwicklungTest, PegelUndKurve) {
    // Saturated and dark cells of one colour everywhere: white and black, alpha 255.
    for (const auto& [wert, erwartet] : std::vector<std::pair<int, int>>{{4095, 255}, {0, 0}}) {
        const DngRawImage r = Roh(2, 2, std::vector<std::uint16_t>(4, static_cast<std::uint16_t>(wert)), 0, 4095);
        const auto rgba = DngReader::Develop(&r).Rgba();
        orvane::plattform::Bytes erwartetRgba;
        for (int i = 0; i < 4; ++i)
            for (const int k : {erwartet, erwartet, erwartet, 255}) erwartetRgba.push_back(static_cast<std::uint8_t>(k));
        EXPECT_EQ(rgba, erwartetRgba);
    }
    EXPECT_EQ(Acht(0.5), 188);
    EXPECT_EQ(Acht(0.18), 118);
    EXPECT_EQ(Acht(0.0031308), 10);
    EXPECT_DOUBLE_EQ(DngReader::SrgbCurve(2), 1);
    EXPECT_EQ(DngReader::SrgbCurve(-1), 0);

    // An all-green pattern leaves every pixel grey from its own cell: every 16-bit value develops
    // as the curve gives it.
    std::vector<std::uint16_t> alle(65536);
    for (std::size_t i = 0; i < alle.size(); ++i) alle[i] = static_cast<std::uint16_t>(i);
    const DngRawImage reihe = Roh(65536, 1, alle, 0, 65535, {1, 1, 1, 1});
    const auto grau = DngReader::Develop(&reihe).Rgba();
    for (std::size_t i = 0; i < alle.size(); ++i)
        for (std::size_t k = 0; k < 3; ++k) ASSERT_EQ(grau[i * 4 + k], Acht(static_cast<double>(i) / 65535)) << i;

    // A 1 x 1 image has no neighbours: grey from its own value; a black level shifts the scale.
    const DngRawImage punkt = Roh(1, 1, {1100}, 100, 2100);
    const auto p = DngReader::Develop(&punkt).Rgba();
    EXPECT_EQ(p, (orvane::plattform::Bytes{188, 188, 188, 255}));
}

TEST(DngEntwicklungTest, WeissabgleichUndFarbmatrix) {
    const std::vector<double> neutral{0.5, 1, 0.8};
    EXPECT_EQ(DngReader::WhiteBalanceGain(&neutral), (std::array<double, 3>{2, 1, 1.25}));
    for (const std::vector<double>& n : {std::vector<double>{0.5, 0, 0.8}, std::vector<double>{0.5, 1}})
        EXPECT_EQ(DngReader::WhiteBalanceGain(&n), (std::array<double, 3>{1, 1, 1}));
    EXPECT_EQ(DngReader::WhiteBalanceGain(nullptr), (std::array<double, 3>{1, 1, 1}));

    // A camera that sees sRGB itself (its matrix is XYZ to sRGB) needs no conversion.
    const std::vector<double> xyzNachSrgb{3.2404542, -1.5371385, -0.4985314, -0.969266, 1.8760108,
                                          0.041556,  0.0556434, -0.2040259, 1.0572252};
    const auto m = DngReader::CameraToSrgb(&xyzNachSrgb);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[static_cast<std::size_t>(i)], i % 4 == 0 ? 1 : 0, 1e-5) << i;
    const std::vector<double> acht(8, 1), singulaer(9, 1);
    EXPECT_EQ(DngReader::CameraToSrgb(&acht), (std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(DngReader::CameraToSrgb(&singulaer), (std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(DngReader::Invert3x3(singulaer), std::nullopt);
    const auto inv = DngReader::Invert3x3({2, 0, 0, 0, 4, 0, 1, 0, 1});
    ASSERT_TRUE(inv);
    EXPECT_EQ(*inv, (std::array<double, 9>{0.5, 0, 0, 0, 0.25, 0, -0.5, 0, 1}));

    // Gains are applied before demosaicing and limited to 1: a grey scene shot with the neutral
    // (0.5, 1, 0.5) has red and blue at half the green and comes out neutral.
    DngRawImage r = Roh(2, 2, {1000, 2000, 2000, 1000}, 0, 4000);
    r.AsShotNeutral = std::make_shared<const std::vector<double>>(std::vector<double>{0.5, 1, 0.5});
    EXPECT_EQ(DngReader::Weissabgleich(&r), (std::array<double, 3>{2, 1, 2}));
    const auto rgba = DngReader::Develop(&r).Rgba();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rgba[static_cast<std::size_t>(4 * i)], Acht(0.5));
    EXPECT_EQ(rgba[0], rgba[1]);
    EXPECT_EQ(rgba[0], rgba[2]);
}

TEST(DngEntwicklungTest, BilinearesEntmosaiken) {
    // RGGB, 3 x 3 with distinct values; (1, 1) is a blue cell.
    const std::vector<double> e{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<std::int32_t> rggb{0, 1, 1, 2};
    const auto rgb = BayerDemosaic::Bilinear(&e, 3, 3, &rggb);
    // Blue centre: red from the four diagonals, green from the four direct neighbours.
    EXPECT_EQ(rgb[4 * 3 + 0], (1 + 3 + 7 + 9) / 4.0);
    EXPECT_EQ(rgb[4 * 3 + 1], (2 + 4 + 6 + 8) / 4.0);
    EXPECT_EQ(rgb[4 * 3 + 2], 5);
    // Red corner: green from its right and lower neighbours, blue from its one diagonal.
    EXPECT_EQ(rgb[0], 1);
    EXPECT_EQ(rgb[1], (2 + 4) / 2.0);
    EXPECT_EQ(rgb[2], 5);
    // Green at (1, 0): red left and right, blue below.
    EXPECT_EQ(rgb[3 + 0], (1 + 3) / 2.0);
    EXPECT_EQ(rgb[3 + 2], 5);
    EXPECT_EQ(BayerDemosaic::Neighbourhood(e, 3, 3, rggb, 2, 2, 2), 5);

    // Interior and border use the same rule: a larger plane checked against Neighbourhood.
    std::vector<double> gross(7 * 6);
    for (std::size_t i = 0; i < gross.size(); ++i) gross[i] = static_cast<double>((i * 37) % 11);
    const std::vector<std::int32_t> grbg{1, 0, 2, 1};
    const auto g = BayerDemosaic::Bilinear(&gross, 7, 6, &grbg);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x)
            for (int c = 0; c < 3; ++c) {
                const double eigen = gross[static_cast<std::size_t>(y * 7 + x)];
                const double erwartet = grbg[static_cast<std::size_t>(2 * (y % 2) + x % 2)] == c
                                            ? eigen
                                            : BayerDemosaic::Neighbourhood(gross, 7, 6, grbg, x, y, c);
                EXPECT_EQ(g[static_cast<std::size_t>((y * 7 + x) * 3 + c)], erwartet) << x << "," << y << "," << c;
            }
}

TEST(DngEntwicklungTest, Fehler) {
    const std::vector<double> e(4, 0.5);
    const std::vector<std::int32_t> drei{0, 1, 2}, vier{0, 1, 1, 2};
    const auto fehler = [](auto f) {
        try {
            f();
        } catch (const ArgumentFehler& a) {
            return a.Parameter() + ": " + a.what();
        }
        return std::string("kein Fehler");
    };
    EXPECT_EQ(fehler([&] { BayerDemosaic::Bilinear(&e, 2, 2, &drei); }), "pattern: Das Filtergitter muss vier Eintraege haben (2x2).");
    EXPECT_EQ(fehler([&] { BayerDemosaic::Bilinear(&e, 0, 2, &drei); }), "plane: Die Masse passen nicht zur Sensorebene.");
    EXPECT_EQ(fehler([&] { BayerDemosaic::Bilinear(&e, 3, 2, &vier); }), "plane: Die Masse passen nicht zur Sensorebene.");
    EXPECT_EQ(fehler([&] { BayerDemosaic::Bilinear(nullptr, 2, 2, nullptr); }).substr(0, 6), "plane:");
    EXPECT_EQ(fehler([&] { BayerDemosaic::Bilinear(&e, 2, 2, nullptr); }).substr(0, 8), "pattern:");
    EXPECT_EQ(fehler([] { DngReader::Develop(nullptr); }).substr(0, 4), "raw:");
    EXPECT_EQ(fehler([] { DngReader::KameraNachSrgb(nullptr); }).substr(0, 4), "raw:");
    const DngRawImage kurz = Roh(2, 2, {1, 2, 3}, 0, 10);
    EXPECT_EQ(fehler([&] { DngReader::Develop(&kurz); }), "plane: Die Masse passen nicht zur Sensorebene.");
    const DngRawImage farbe3 = Roh(2, 2, {1, 2, 3, 4}, 0, 10, {0, 1, 3, 2});
    EXPECT_EQ(fehler([&] { DngReader::Develop(&farbe3); }).substr(0, 8), "pattern:");
    EXPECT_THROW(DngReader::Invert3x3({1, 2}), orvane::plattform::BereichsFehler);
}
