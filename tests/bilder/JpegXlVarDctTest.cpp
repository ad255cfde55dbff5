#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numeric>
#include <random>

#include "Bildbau.h"
#include "JpegXlBits.h"
#include "bilder/PngDecoder.h"
#include "bilder/farbe/IccStandardProfiles.h"
#include "bilder/jpegxl/JpegXlAcStrategy.h"
#include "bilder/jpegxl/JpegXlContainer.h"
#include "bilder/jpegxl/JpegXlDct.h"
#include "bilder/jpegxl/JpegXlDecoder.h"
#include "bilder/jpegxl/JpegXlFarbe.h"
#include "bilder/jpegxl/JpegXlFrameReader.h"
#include "bilder/jpegxl/JpegXlImageHeader.h"
#include "bilder/jpegxl/JpegXlNoise.h"
#include "bilder/jpegxl/JpegXlPatches.h"
#include "bilder/jpegxl/JpegXlQuantMatrices.h"
#include "bilder/jpegxl/JpegXlRestoration.h"
#include "bilder/jpegxl/JpegXlSrgb8.h"
#include "bilder/jpegxl/JpegXlUpsampling.h"
#include "bilder/jpegxl/JpegXlVarDct.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::plattform::BereichsFehler;
using orvane::plattform::UngueltigeDaten;

using orvane::attrappen::Meldung;

TEST(JpegXlVarDctTest, ReihenfolgenUndIhreVersaetze) {
    EXPECT_EQ(JpegXlAcStrategy::OrderSize(), 393984);
    EXPECT_EQ(JpegXlAcStrategy::OrderOffset(13, 0), JpegXlAcStrategy::OrderSize());
    EXPECT_THROW(JpegXlAcStrategy::OrderOffset(13, 1), BereichsFehler);
    EXPECT_THROW(JpegXlAcStrategy::NaturalOrder(27), BereichsFehler);
    const auto& dct8 = JpegXlAcStrategy::NaturalOrder(0);
    ASSERT_EQ(dct8.size(), 64u);
    EXPECT_EQ(std::vector<std::int32_t>(dct8.begin(), dct8.begin() + 6), (std::vector<std::int32_t>{0, 1, 8, 16, 9, 2}));
    const auto& dct16 = JpegXlAcStrategy::NaturalOrder(4);
    EXPECT_EQ(std::vector<std::int32_t>(dct16.begin(), dct16.begin() + 4), (std::vector<std::int32_t>{0, 1, 16, 17}));
    // Every natural order is a permutation of its storage.
    for (std::int32_t s = 0; s < JpegXlAcStrategy::Anzahl; ++s) {
        std::vector<std::int32_t> o = JpegXlAcStrategy::NaturalOrder(s);
        std::sort(o.begin(), o.end());
        std::vector<std::int32_t> erwartet(o.size());
        std::iota(erwartet.begin(), erwartet.end(), 0);
        EXPECT_EQ(o, erwartet) << s;
    }
}

TEST(JpegXlVarDctTest, InverseTransformationen) {
    std::vector<float> k(64, 0.0f), aus(64, -7.0f);
    k[0] = 1;
    JpegXlDct::TransformToPixels(0, k.data(), k.size(), aus.data(), aus.size(), 0, 8);
    for (float v : aus) EXPECT_NEAR(v, 1.0f, 1e-6f);
    // A DC alone gives a flat block for every strategy whose DC is the block mean.
    for (std::int32_t s : {4, 5, 6, 7, 18, 21}) {
        const auto& art = JpegXlAcStrategy::Art(s);
        const std::size_t n = static_cast<std::size_t>(64 * art.BloeckeX * art.BloeckeY);
        std::vector<float> kk(n, 0.0f), p(n, 0.0f);
        kk[0] = 0.5f;
        JpegXlDct::TransformToPixels(s, kk.data(), n, p.data(), n, 0, 8 * art.BloeckeX);
        for (float v : p) ASSERT_NEAR(v, 0.5f, 1e-5f) << s;
    }
    const std::vector<float> lf = {0.25f, 0.25f, 0.25f, 0.25f};
    std::vector<float> llf(256, 9.0f);
    JpegXlDct::LowestFrequenciesFromDc(4, lf.data(), lf.size(), 0, 2, llf.data(), llf.size());
    EXPECT_NEAR(llf[0], 0.25f, 1e-6f);
    EXPECT_NEAR(llf[1], 0.0f, 1e-6f);
    EXPECT_NEAR(llf[16], 0.0f, 1e-6f);
    EXPECT_NEAR(llf[17], 0.0f, 1e-6f);
    for (std::int32_t n : {1, 8, 256}) EXPECT_EQ(JpegXlDct::Mittelungsfaktor(0, n), 1.0f);
    // Arrays too short for the varblock are refused before anything is written.
    std::vector<float> kurz(63, 0.0f);
    EXPECT_THROW(JpegXlDct::TransformToPixels(0, kurz.data(), kurz.size(), aus.data(), aus.size(), 0, 8), BereichsFehler);
    EXPECT_THROW(JpegXlDct::TransformToPixels(0, k.data(), k.size(), aus.data(), aus.size(), 1, 8), BereichsFehler);
    EXPECT_THROW(JpegXlDct::Matrix(257), BereichsFehler);
}

TEST(JpegXlVarDctTest, RahmengrenzeVorDemAnlegen) {
    JpegXlFrameDimensions d;
    d.BlocksX = 97;
    d.BlocksY = 172961;  // 16,777,217 blocks
    EXPECT_EQ(Meldung([&] { JpegXlVarDct(JpegXlImageInfo{}, JpegXlFrameHeader{}, d); }),
              "JPEG XL: der Rahmen ist unbrauchbar gross.");
}

TEST(JpegXlVarDctTest, Quantisierungstabellen) {
    // Mode 6 (distance bands), one band per channel, the first −1 (F16 0xBC00).
    Bitschreiber w;
    w.Bits(6, 3).Bits(0, 4).Bits(0xBC00, 16).Bits(0x3C00, 16).Bits(0x3C00, 16);
    JpegXlBitReader r(w.Bytes());
    EXPECT_EQ(Meldung([&] { JpegXlQuantMatrices::LiesKodierung(r, 0, {}); }), "JPEG XL: das erste Abstandsband ist zu klein.");
    Bitschreiber identitaet;
    identitaet.Bits(1, 3);
    JpegXlBitReader r2(identitaet.Bytes());
    EXPECT_EQ(Meldung([&] { JpegXlQuantMatrices::LiesKodierung(r2, 4, {}); }),
              "JPEG XL: diese Tabellenform passt nur zu 8x8-Bloecken.");
    // All defaults read one bit; table 0's X weights start from the band 3150.
    Bitschreiber vorgabe;
    vorgabe.Bits(1, 1);
    JpegXlBitReader r3(vorgabe.Bytes());
    const auto m = JpegXlQuantMatrices::Read(r3, {});
    EXPECT_EQ(r3.Position(), 1);
    EXPECT_FLOAT_EQ(m[0][0][0], 1.0f / 3150);
    EXPECT_EQ(m[15][1].size(), 256u * 256u);
}

TEST(JpegXlVarDctTest, UngueltigeTabelleWirdBeimLesenAbgelehnt) {
    // Table 0 with 16 distance bands per channel, 64 and then 15 times ·65505: the band values
    // overflow to infinity and some weights become NaN. Tables are computed on first use where
    // they cannot fail; this one must still be refused when it is read, unused or not.
    Bitschreiber w;
    w.Bits(0, 1).Bits(6, 3).Bits(15, 4);
    for (int c = 0; c < 3; ++c) {
        w.Bits(0x3C00, 16);
        for (int i = 0; i < 15; ++i) w.Bits(0x7BFF, 16);
    }
    JpegXlBitReader r(w.Bytes());
    EXPECT_EQ(Meldung([&] { JpegXlQuantMatrices::ReadShared(r, {}); }), "JPEG XL: eine Quantisierungstabelle ist ungueltig.");
}

TEST(JpegXlVarDctTest, FarbumrechnungUndKurven) {
    JpegXlFarbkodierung k;
    k.RedX = 0.2f, k.RedY = 0.2f, k.GreenX = 0.3f, k.GreenY = 0.3f, k.BlueX = 0.4f, k.BlueY = 0.4f;
    float r = 0.5f, g = 0.5f, b = 0.5f;
    EXPECT_EQ(Meldung([&] { JpegXlFarbe::LinearSrgbNachZiel(&r, &g, &b, 1, k); }), "JPEG XL: die Primaerfarben sind entartet.");
    EXPECT_EQ(JpegXlFarbe::SrgbKodierer::Kodiere(1.0f), 0.9999999999999999);
    EXPECT_NEAR(JpegXlFarbe::SrgbKodierer::Kodiere(0.0031308f), 0.0404499, 1e-6);
    JpegXlFarbkodierung pq;
    pq.TransferFunction = 16;
    EXPECT_NEAR(JpegXlFarbe::Kodiere(pq, 1.0f, 10000), 1.0f, 1e-6f);
    EXPECT_EQ(JpegXlFarbe::Kodiere(pq, -0.5f, 10000), 0.0f);
    const JpegXlFarbkodierung srgb;
    EXPECT_FLOAT_EQ(JpegXlFarbe::Kodiere(srgb, -0.25f, 255), -JpegXlFarbe::Kodiere(srgb, 0.25f, 255));
    const auto l = JpegXlFarbe::Leuchtdichte(srgb);
    EXPECT_NEAR(l[0], 0.2126, 1e-3);
    EXPECT_NEAR(l[1], 0.7152, 1e-3);
    EXPECT_NEAR(l[2], 0.0722, 1e-3);
}

// Converting into a profile equal to the built-in one is the identity on linear values: the
// shadow 0.0031 comes back as 0.0031 through the profile's own curve (gamma 563/256), not as the
// 0.0009 an exact sRGB encoding before that curve would give. Colours outside sRGB survive.
TEST(JpegXlVarDctTest, IccUmrechnungIstUmkehrbar) {
    const auto profil = farbe::IccStandardProfiles::BuildMatrixTrcRgb();
    float r[2] = {0.0031f, 0.5f}, g[2] = {0.0031f, 0.25f}, b[2] = {0.0031f, 0.125f};
    const auto aus = JpegXlFarbe::LinearSrgbNachIcc(r, g, b, 2, profil, 3);
    ASSERT_EQ(aus.size(), 3u);
    const float* ein[3] = {r, g, b};
    for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(std::pow(aus[c][i], 563.0 / 256), ein[c][i], 2e-5) << c << " " << i;
    const auto grau = JpegXlFarbe::LinearSrgbNachIcc(r, g, b, 2, profil, 1);
    EXPECT_EQ(grau.size(), 1u);
    const orvane::plattform::Bytes kaputt = {1, 2, 3};
    EXPECT_EQ(Meldung([&] { JpegXlFarbe::LinearSrgbNachIcc(r, g, b, 2, kaputt, 3); }),
              "JPEG XL: das eingebettete ICC-Profil ist nicht lesbar.");
}

TEST(JpegXlVarDctTest, HochrechnungBleibtImFenster) {
    std::mt19937 zufall(5);
    std::uniform_real_distribution<float> wert(-1, 1);
    const std::int64_t w = 7, h = 5;
    std::vector<float> e(static_cast<std::size_t>(w * h));
    for (float& v : e) v = wert(zufall);
    for (std::int32_t f : {2, 4, 8}) {
        const std::int64_t ow = w * f - 1, oh = h * f - 3;  // not multiples of the factor
        const std::vector<float> aus = JpegXlUpsampling::Upsample(e, w, h, w, f, ow, oh, nullptr);
        ASSERT_EQ(aus.size(), static_cast<std::size_t>(ow * oh));
        for (std::int64_t y = 0; y < oh; ++y)
            for (std::int64_t x = 0; x < ow; ++x) {
                float lo = 9, hi = -9;
                for (std::int64_t dy = -2; dy <= 2; ++dy)
                    for (std::int64_t dx = -2; dx <= 2; ++dx) {
                        const float v = e[static_cast<std::size_t>(JpegXlUpsampling::Spiegel(y / f + dy, h) * w +
                                                                   JpegXlUpsampling::Spiegel(x / f + dx, w))];
                        lo = std::min(lo, v);
                        hi = std::max(hi, v);
                    }
                const float v = aus[static_cast<std::size_t>(y * ow + x)];
                ASSERT_TRUE(v >= lo && v <= hi) << f << ": " << x << "," << y;
            }
    }
    EXPECT_EQ(Meldung([&] { JpegXlUpsampling::Upsample(e, w, h, w, 3, 21, 15, nullptr); }), "JPEG XL: ungueltige Hochrechnung.");
    EXPECT_THROW(JpegXlUpsampling::Upsample(e, w, h, w, 2, 15, 10, nullptr), BereichsFehler);
}

TEST(JpegXlVarDctTest, FlickenGrenzenIn64Bit) {
    const JpegXlReferenz ref{16, 8, {}, {}, true};
    EXPECT_NO_THROW(JpegXlPatches::PruefeQuelle(12, 4, 4, 4, ref));
    EXPECT_NO_THROW(JpegXlPatches::PruefePlatz(28, 14, 4, 2, 32, 16));  // touches the right and bottom edges
    const std::string aussen = "JPEG XL: ein Flicken liegt ausserhalb des Rahmens.";
    EXPECT_EQ(Meldung([] { JpegXlPatches::PruefePlatz(29, 14, 4, 2, 32, 16); }), aussen);
    EXPECT_EQ(Meldung([] { JpegXlPatches::PruefePlatz(28, 15, 4, 2, 32, 16); }), aussen);
    // A saturated size token: X0 + W would wrap to a negative value in 32 bits.
    const std::string verweis = "JPEG XL: ein Flicken liegt ausserhalb seines Verweisrahmens.";
    EXPECT_EQ(Meldung([&] { JpegXlPatches::PruefeQuelle(0x7FFFFFFF, 0, 0x7FFFFFFFll + 1, 1, ref); }), verweis);
    EXPECT_EQ(Meldung([&] { JpegXlPatches::PruefeQuelle(0, 0, 0, 1, ref); }), verweis);
    EXPECT_EQ(Meldung([&] { JpegXlPatches::PruefeQuelle(0, 0, 1, -2147483648ll, ref); }), verweis);
}

TEST(JpegXlVarDctTest, RauschenUndFilter) {
    JpegXlEbenen e = {{0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.6f, 0.7f, 0.8f}, {0.0f, -0.1f, 0.2f, 0.3f}};
    const JpegXlEbenen vorher = e;
    JpegXlNoise::Apply(e, 2, 2, {}, 256, 0, 0, 0, 1);
    EXPECT_EQ(e, vorher);
    const std::array<float, 8> st = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
    EXPECT_FLOAT_EQ(JpegXlNoise::Staerke(st, 0.5f), 0.3f);
    EXPECT_FLOAT_EQ(JpegXlNoise::Staerke(st, 0.75f), 0.45f);
    EXPECT_FLOAT_EQ(JpegXlNoise::Staerke(st, 2.0f), 0.7f);
    EXPECT_FLOAT_EQ(JpegXlNoise::Staerke(st, -1.0f), 0.0f);
    const JpegXlNoise::Xorshift128Plus gen(0, 0, 0, 0);
    EXPECT_EQ(gen.S0[0], JpegXlNoise::Xorshift128Plus::SplitMix64(0x9E3779B97F4A7C15ull));
    EXPECT_EQ(gen.S1[0], gen.S0[0]);
    JpegXlNoise::Apply(e, 2, 2, st, 256, 0, 0, 0, 1);
    EXPECT_NE(e, vorher);
    // Gaborish of a single pixel mirrors every neighbour onto it.
    JpegXlEbenen eins = {{0.7f}, {0.2f}, {-0.3f}};
    JpegXlRestoration::Gaborish(eins, 1, 1, 1, JpegXlLoopFilter{}.GabWeights);
    EXPECT_FLOAT_EQ(eins[0][0], 0.7f);
    EXPECT_FLOAT_EQ(eins[2][0], -0.3f);
    // Sharpness 0 gives the inverse sigma −10000, which every EPF step copies unchanged.
    const JpegXlLoopFilter f;
    const std::vector<float> sigma = JpegXlRestoration::Sigma(f, 1, 1, {4}, {0}, {0}, 1024);
    EXPECT_FLOAT_EQ(sigma[0], -10000.0f);
    JpegXlEbenen block(3, std::vector<float>(64));
    for (std::size_t i = 0; i < 64; ++i) block[0][i] = static_cast<float>(i % 7) / 7, block[1][i] = static_cast<float>(i % 3);
    const JpegXlEbenen kopie = block;
    for (std::int32_t s = 0; s < 3; ++s) JpegXlRestoration::Epf(block, 8, 8, 8, sigma, 1, f, s);
    EXPECT_EQ(block, kopie);
}

// djxl writes the XYB file with an embedded profile as 8-bit linear sRGB; the reference is that
// output converted into the profile by ImageMagick. The 8-bit linear step loses the shadows, so
// the bound is 34 dB here instead of 45.
TEST(JpegXlVarDctTest, EingebettetesProfilAlsZiel) {
    const JpegXlDecodedImage bild = JpegXlDecoder::Decode(Lies(Fixtur("jpegxl", "vd-icc.jxl")));
    const RgbaImage ref = PngDecoder::Decode(Lies(Fixtur("jpegxl", "vd-icc-profil.png")));
    ASSERT_EQ(bild.Width, ref.Width());
    ASSERT_EQ(bild.SamplesPerPixel(), 3);
    double summe = 0;
    const std::size_t n = static_cast<std::size_t>(bild.Width) * bild.Height;
    for (std::size_t p = 0; p < n; ++p)
        for (std::size_t c = 0; c < 3; ++c) {
            const double d = (*bild.Samples)[p * 3 + c] - static_cast<double>((*ref.RgbaPuffer())[p * 4 + c]);
            summe += d * d;
        }
    EXPECT_GE(10 * std::log10(255.0 * 255.0 / (summe / static_cast<double>(3 * n))), 34.0);
}

// The butterfly transform against the matrix products on random blocks of every size and both
// storage layouts, written at an offset into a wider plane.
TEST(JpegXlVarDctTest, SchnelleDctGleichtDerMatrix) {
    std::mt19937 zufall(7);
    std::uniform_real_distribution<float> wert(-1.0f, 1.0f);
    for (std::int32_t R : {1, 2, 4, 8, 16, 32, 64, 128, 256})
        for (std::int32_t C : {1, 2, 4, 8, 16, 32, 64, 128, 256}) {
            if (R * C > 256 * 64 && R != C) continue;  // the long thin shapes add nothing but time
            for (bool transponiert : {false, true}) {
                SCOPED_TRACE(::testing::Message() << R << "x" << C << (transponiert ? " transponiert" : ""));
                std::vector<float> k(static_cast<std::size_t>(R * C));
                for (float& v : k) v = wert(zufall);
                const std::int64_t stride = C + 3, offset = 2;
                const std::size_t laenge = static_cast<std::size_t>(offset + stride * R);
                std::vector<float> ref(laenge, 5.0f), schnell(laenge, 5.0f);
                JpegXlDct::Idct2D(k.data(), k.size(), R, C, transponiert, ref.data(), laenge, offset, stride);
                JpegXlDct::Idct2DFast(k.data(), k.size(), R, C, transponiert, schnell.data(), laenge, offset, stride);
                float groesste = 1, abweichung = 0;
                for (std::size_t i = 0; i < laenge; ++i) {
                    groesste = std::max(groesste, std::fabs(ref[i]));
                    abweichung = std::max(abweichung, std::fabs(ref[i] - schnell[i]));
                }
                EXPECT_LE(abweichung, 2e-6f * groesste * std::sqrt(static_cast<float>(R * C)));
                // Samples beside the block stay as they were.
                EXPECT_EQ(schnell[0], 5.0f);
                EXPECT_EQ(schnell[static_cast<std::size_t>(offset + C)], 5.0f);
            }
        }
    std::vector<float> kurz(63, 0.0f), aus(64);
    EXPECT_THROW(JpegXlDct::Idct2DFast(kurz.data(), kurz.size(), 8, 8, false, aus.data(), aus.size(), 0, 8), BereichsFehler);
    EXPECT_THROW(JpegXlDct::Idct2DFast(aus.data(), aus.size(), 8, 8, false, aus.data(), aus.size(), 1, 8), BereichsFehler);
}

// The wide kernel gives the very floats of the plain butterflies, for every size it takes (and
// those it leaves to them), both layouts, and values of very different magnitudes.
TEST(JpegXlVarDctTest, BreiteDctGleichtDerSchmalen) {
    std::mt19937 zufall(11);
    std::uniform_real_distribution<float> wert(-1.0f, 1.0f), exponent(-20.0f, 20.0f);
    for (std::int32_t R : {4, 8, 16, 32, 64, 128})
        for (std::int32_t C : {4, 8, 16, 32, 64, 128})
            for (bool transponiert : {false, true}) {
                SCOPED_TRACE(::testing::Message() << R << "x" << C << (transponiert ? " transponiert" : ""));
                std::vector<float> k(static_cast<std::size_t>(R * C));
                for (float& v : k) v = wert(zufall) * std::exp2(exponent(zufall));
                const std::int64_t stride = C + 5, offset = 3;
                const std::size_t laenge = static_cast<std::size_t>(offset + stride * R);
                std::vector<float> schmal(laenge, 5.0f), breit(laenge, 5.0f);
                JpegXlDct::Idct2DFast(k.data(), k.size(), R, C, transponiert, schmal.data(), laenge, offset, stride, false);
                JpegXlDct::Idct2DFast(k.data(), k.size(), R, C, transponiert, breit.data(), laenge, offset, stride, true);
                ASSERT_EQ(std::memcmp(schmal.data(), breit.data(), laenge * sizeof(float)), 0);
            }
}

// The row loops of Gaborish and EPF give the same floats as the per-sample forms, with the stride
// wider than the frame, partial blocks at the edges, frames narrower than the mirrored border,
// several strips of rows with a last one shorter than the border, and blocks whose sigma
// switches the filter off.
TEST(JpegXlVarDctTest, FilterzeilenGleichenDerReferenz) {
    std::mt19937 zufall(11);
    // Small differences, so that the EPF weights lie between 0 and 1 rather than all at 0.
    std::uniform_real_distribution<float> wert(0.0f, 0.02f);
    struct Fall {
        std::int64_t w, h, stride;
    };
    for (const Fall& fall : {Fall{37, 29, 40}, Fall{1, 1, 1}, Fall{2, 70, 8}, Fall{9, 66, 9}, Fall{70, 3, 72}, Fall{20, 133, 24}}) {
        SCOPED_TRACE(::testing::Message() << fall.w << "x" << fall.h);
        JpegXlEbenen e(3, std::vector<float>(static_cast<std::size_t>(fall.stride * fall.h)));
        for (auto& ebene : e)
            for (float& v : ebene) v = wert(zufall);
        const std::int64_t bx = (fall.w + 7) / 8, by = (fall.h + 7) / 8;
        std::vector<float> sigma(static_cast<std::size_t>(bx * by));
        for (std::size_t i = 0; i < sigma.size(); ++i) sigma[i] = i % 5 == 3 ? -10000.0f : -0.05f - 0.05f * static_cast<float>(i % 4);
        JpegXlEbenen a = e, b = e;
        const JpegXlLoopFilter f;
        JpegXlRestoration::Gaborish(a, fall.w, fall.h, fall.stride, f.GabWeights);
        JpegXlRestoration::GaborishReference(b, fall.w, fall.h, fall.stride, f.GabWeights);
        ASSERT_EQ(a, b);
        for (std::int32_t schritt = 0; schritt < 3; ++schritt) {
            JpegXlRestoration::Epf(a, fall.w, fall.h, fall.stride, sigma, bx, f, schritt);
            JpegXlRestoration::EpfReference(b, fall.w, fall.h, fall.stride, sigma, bx, f, schritt);
            ASSERT_EQ(a, b) << schritt;
        }
        EXPECT_NE(a, e);
        // In one pass of strips, each stage a strip behind the last, every filter depth gives the
        // planes of the stages in turn, and the strips come out in order, each once.
        for (int tiefe = 0; tiefe <= 3; ++tiefe)
            for (bool gabor : {true, false}) {
                JpegXlLoopFilter g;
                g.Gab = gabor;
                g.EpfIters = tiefe;
                JpegXlEbenen einzeln = e, zusammen = e;
                if (gabor) JpegXlRestoration::Gaborish(einzeln, fall.w, fall.h, fall.stride, g.GabWeights);
                for (std::int32_t schritt : {0, 1, 2})
                    if ((schritt == 0 && tiefe > 2) || (schritt == 1 && tiefe > 0) || (schritt == 2 && tiefe > 1))
                        JpegXlRestoration::Epf(einzeln, fall.w, fall.h, fall.stride, sigma, bx, g, schritt);
                std::int64_t naechste = 0;
                JpegXlRestoration::Filtere(zusammen, fall.w, fall.h, fall.stride, g, sigma, bx, [&](std::int64_t y0, std::int64_t y1) {
                    EXPECT_EQ(y0, naechste);
                    EXPECT_GT(y1, y0);
                    naechste = y1;
                });
                EXPECT_EQ(naechste, fall.h);
                ASSERT_EQ(zusammen, einzeln) << tiefe << " " << gabor;
            }
    }
}

// The EPF's weighted mean is the rounded quotient to the last bit and sign, also where its
// numerator is zero, negative zero, far below or far above 1, overflows to an infinity, and mixed
// within eight samples, so
// that the refined-reciprocal form and the plain division meet in one row.
TEST(JpegXlVarDctTest, EpfMittelIstDieGenaueDivision) {
    std::mt19937 zufall(5);
    std::uniform_real_distribution<float> klein(0.0f, 0.02f);
    const std::int64_t w = 45, h = 19;
    JpegXlEbenen e(3, std::vector<float>(static_cast<std::size_t>(w * h)));
    const float besondere[] = {0.0f, -0.0f, 3e-25f, -7e-22f, 3e38f, -1e-45f, -3e38f, 2e25f, 4e-19f};
    for (auto& ebene : e)
        for (std::size_t i = 0; i < ebene.size(); ++i) {
            const std::uint32_t r = zufall();
            // Runs of one special value, so that whole rows of weights see it, and lone ones.
            ebene[i] = (i / 16) % 3 == 1 ? besondere[(i / 16) % 9] : r % 11 == 0 ? besondere[r % 9] : klein(zufall);
        }
    std::vector<float> sigma(static_cast<std::size_t>(((w + 7) / 8) * ((h + 7) / 8)), -0.1f);
    const JpegXlLoopFilter f;
    for (std::int32_t schritt = 0; schritt < 3; ++schritt) {
        JpegXlEbenen a = e, b = e;
        JpegXlRestoration::Epf(a, w, h, w, sigma, (w + 7) / 8, f, schritt);
        JpegXlRestoration::EpfReference(b, w, h, w, sigma, (w + 7) / 8, f, schritt);
        for (std::size_t c = 0; c < 3; ++c)
            ASSERT_EQ(std::memcmp(a[c].data(), b[c].data(), a[c].size() * sizeof(float)), 0) << schritt << " " << c;
    }
}

// The sRGB curve over a plane agrees with the per-sample one to a few float steps, keeps the sign
// and the linear toe, and hands infinities, NaN and absurd values to the exact curve.
TEST(JpegXlVarDctTest, SrgbKurveDerEbene) {
    const JpegXlFarbkodierung srgb;
    std::vector<float> werte;
    for (float v = 1e-6f; v < 40.0f; v *= 1.0007f) werte.push_back(v);
    werte.insert(werte.end(), {0.0f, -0.0f, -0.002f, -0.5f, 0.0031308f, 1.0f, 1e11f});
    std::vector<float> ebene = werte;
    JpegXlFarbe::KodiereEbene(srgb, ebene.data(), ebene.size(), 255);
    for (std::size_t i = 0; i < werte.size(); ++i) {
        const float genau = JpegXlFarbe::Kodiere(srgb, werte[i], 255);
        ASSERT_NEAR(ebene[i], genau, 4e-7f * std::max(1.0f, std::fabs(genau))) << werte[i];
        ASSERT_EQ(std::signbit(ebene[i]), std::signbit(genau)) << werte[i];
    }
    std::vector<float> besonders = {0.5f, std::numeric_limits<float>::infinity(), std::nanf(""), 1e30f};
    JpegXlFarbe::KodiereEbene(srgb, besonders.data(), besonders.size(), 255);
    EXPECT_EQ(besonders[0], JpegXlFarbe::Kodiere(srgb, 0.5f, 255));
    EXPECT_EQ(besonders[1], std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(besonders[2]));
    EXPECT_EQ(besonders[3], JpegXlFarbe::Kodiere(srgb, 1e30f, 255));
}

// The estimated 8-bit sRGB samples equal the curve's rounded samples for every float from 2^-14 to
// 2 (below, the curve stays under half a step; above, it is clamped), and for zero, negative
// values, denormals, values up to 1e12 and runs that end between groups of eight. NaN, infinities
// and values beyond 1e12 are refused.
TEST(JpegXlVarDctTest, Srgb8SchaetzungGleichtDerKurve) {
    std::vector<std::int32_t> probe(1);
    if (!JpegXlSrgb8::Schnell(std::vector<float>{0.5f}.data(), 1, probe.data())) GTEST_SKIP() << "ohne AVX2";
    constexpr std::size_t N = 1 << 16;
    std::vector<float> werte(N);
    std::vector<std::int32_t> schnell(N), schlicht(N);
    for (std::int64_t b = 0x38800000; b <= 0x40000000; b += N) {
        for (std::size_t i = 0; i < N; ++i) werte[i] = std::bit_cast<float>(static_cast<std::int32_t>(b + static_cast<std::int64_t>(i)));
        ASSERT_TRUE(JpegXlSrgb8::Schnell(werte.data(), N, schnell.data()));
        JpegXlSrgb8::Schlicht(werte.data(), N, schlicht.data());
        for (std::size_t i = 0; i < N; ++i) ASSERT_EQ(schnell[i], schlicht[i]) << werte[i];
    }
    std::vector<float> rand = {0.0f, -0.0f, 1e-45f, -1e-45f, 1e-38f, -0.001f, -0.5f, -3.0f, -1e12f, 1e12f, 0.0031308f, 1.0f};
    for (float v = 2.0f; v < 1e12f; v *= 1.37f) rand.push_back(v), rand.push_back(-v);
    for (float v = 6e-5f; v > 1e-40f; v *= 0.61f) rand.push_back(v);
    for (std::size_t n : {rand.size(), std::size_t{13}, std::size_t{8}, std::size_t{3}}) {
        std::vector<std::int32_t> a(n), c(n);
        ASSERT_TRUE(JpegXlSrgb8::Schnell(rand.data(), n, a.data()));
        JpegXlSrgb8::Schlicht(rand.data(), n, c.data());
        EXPECT_EQ(a, c) << n;
    }
    for (float aus : {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 1.1e12f}) {
        // At each place of a group of eight and in the tail after the groups.
        for (std::size_t stelle : {std::size_t{0}, std::size_t{7}, std::size_t{10}}) {
            std::vector<float> v(11, 0.5f);
            v[stelle] = aus;
            std::vector<std::int32_t> z(11);
            EXPECT_FALSE(JpegXlSrgb8::Schnell(v.data(), v.size(), z.data())) << aus << " " << stelle;
        }
    }
}

// The rows of a last full frame in 8-bit sRGB give, row by row, the samples of the colour
// transform, the curve and the quantisation in single steps, also for rows with a NaN, an infinity
// or a linear value beyond 1e12, which take those steps themselves, and at a width between groups
// of eight.
TEST(JpegXlVarDctTest, Srgb8ZeilenGleichenDenEinzelschritten) {
    std::mt19937 zufall(17);
    std::uniform_real_distribution<float> x(-0.03f, 0.03f), y(-0.05f, 0.95f), b(-0.1f, 0.9f);
    constexpr std::int64_t W = 45, H = 9, Schritt = 48;
    JpegXlImageInfo info;
    info.Width = W, info.Height = H, info.XybEncoded = true;
    JpegXlEbenen e(3, std::vector<float>(static_cast<std::size_t>(Schritt * H)));
    for (std::size_t i = 0; i < e[0].size(); ++i) e[0][i] = x(zufall), e[1][i] = y(zufall), e[2][i] = b(zufall);
    e[1][2 * Schritt + 5] = std::nanf("");
    e[2][4 * Schritt + 40] = std::numeric_limits<float>::infinity();
    e[1][6 * Schritt + 44] = 2e4f;
    const JpegXlEbenen quelle = e;
    std::vector<std::int32_t> werte(static_cast<std::size_t>(W * H * 3));
    JpegXlDecoder::FarbeUndQuantisiereZeilen(e, Schritt, 0, H, info, werte.data());
    JpegXlImageInfo zeile = info;
    zeile.Height = 1;
    for (std::int64_t r = 0; r < H; ++r) {
        JpegXlEbenen z(3);
        for (std::size_t c = 0; c < 3; ++c) z[c].assign(quelle[c].begin() + r * Schritt, quelle[c].begin() + r * Schritt + W);
        JpegXlFarbe::XybNachLinear(z[0].data(), z[1].data(), z[2].data(), W, info);
        for (auto& ebene : z) JpegXlFarbe::KodiereEbene(info.ColourEncoding, ebene.data(), W, info.IntensityTarget);
        const JpegXlDecodedImage einzeln = JpegXlDecoder::Quantisiere(z, {}, zeile, false);
        for (std::int64_t i = 0; i < 3 * W; ++i)
            ASSERT_EQ(werte[static_cast<std::size_t>(3 * W * r + i)], (*einzeln.Samples)[static_cast<std::size_t>(i)]) << r << " " << i;
    }
}

// The colour and quantisation loops run wide over long runs and one sample at a time at their
// ends; a run of many samples must give exactly what each sample gives alone.
TEST(JpegXlVarDctTest, LangeLaeufeGleichenEinzelwerten) {
    std::mt19937 zufall(5);
    std::uniform_real_distribution<float> wert(-0.05f, 1.1f);
    constexpr std::size_t N = 1003;
    std::array<std::vector<float>, 3> e;
    for (auto& ebene : e)
        for (std::size_t i = 0; i < N; ++i) ebene.push_back(wert(zufall));
    const JpegXlImageInfo info;
    auto lang = e;
    JpegXlFarbe::XybNachLinear(lang[0].data(), lang[1].data(), lang[2].data(), N, info);
    auto einzeln = e;
    for (std::size_t i = 0; i < N; ++i) JpegXlFarbe::XybNachLinear(&einzeln[0][i], &einzeln[1][i], &einzeln[2][i], 1, info);
    ASSERT_EQ(lang, einzeln);

    const JpegXlFarbkodierung srgb;
    for (std::size_t c = 0; c < 3; ++c) {
        JpegXlFarbe::KodiereEbene(srgb, lang[c].data(), N, 255);
        for (std::size_t i = 0; i < N; ++i) JpegXlFarbe::KodiereEbene(srgb, &einzeln[c][i], 1, 255);
    }
    ASSERT_EQ(lang, einzeln);

    JpegXlImageInfo zeile;
    zeile.Width = static_cast<std::int32_t>(N), zeile.Height = 1;
    const JpegXlDecodedImage bild = JpegXlDecoder::Quantisiere({e[0], e[1], e[2]}, {}, zeile, false);
    JpegXlImageInfo punkt;
    punkt.Width = 1, punkt.Height = 1;
    for (std::size_t i = 0; i < N; ++i) {
        const JpegXlDecodedImage p = JpegXlDecoder::Quantisiere({{e[0][i]}, {e[1][i]}, {e[2][i]}}, {}, punkt, false);
        for (std::size_t c = 0; c < 3; ++c) ASSERT_EQ((*bild.Samples)[3 * i + c], (*p.Samples)[c]) << i << " " << c;
    }
    // The same for the values at the ends of the clamp and the rounding steps, NaN and infinities,
    // spread over the channels and the positions in a run of eight.
    const float besondere[] = {std::nanf(""), -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                               -0.0f, 0.0f, 1.0f, 1.0000001f, 0.99999994f, 0.5f / 255, 1.5f / 255, 254.5f / 255, -1e-30f, 1e-30f};
    std::array<std::vector<float>, 3> s;
    for (std::size_t i = 0; i < 3 * 41; ++i) s[i % 3].push_back(besondere[(i * 7) % std::size(besondere)]);
    JpegXlImageInfo zeile2 = zeile;
    zeile2.Width = 41;
    const JpegXlDecodedImage sb = JpegXlDecoder::Quantisiere({s[0], s[1], s[2]}, {}, zeile2, false);
    for (std::size_t i = 0; i < 41; ++i) {
        const JpegXlDecodedImage p = JpegXlDecoder::Quantisiere({{s[0][i]}, {s[1][i]}, {s[2][i]}}, {}, punkt, false);
        for (std::size_t c = 0; c < 3; ++c) ASSERT_EQ((*sb.Samples)[3 * i + c], (*p.Samples)[c]) << i << " " << c;
    }
}

namespace {

struct Rahmenebenen {
    std::vector<std::vector<float>> Ebenen;
    std::int64_t Schritt = 0;
    JpegXlImageInfo Info;
    JpegXlFrameHeader Kopf;
};

// The reconstructed and filtered planes of a file's first frame (VarDCT, without patches or noise),
// read section by section as the decoder does; with behalten from the frame's stored coefficients.
// Only the first gruppen pass groups are read.
Rahmenebenen VarDctEbenen(const Bytes& datei, bool behalten, std::int32_t gruppen) {
    orvane::plattform::Bytes puffer;
    const auto cs = JpegXlContainer::ExtractCodestream(datei, puffer);
    auto [info, kopf] = JpegXlImageHeader::ReadHeaders(cs);
    const auto start = static_cast<std::size_t>(kopf.Position() / 8);
    JpegXlBitReader r(cs.subspan(start));
    const JpegXlFrameHeader h = JpegXlFrameReader::Read(r, info);
    const auto [fw, fh] = JpegXlDecoder::Rahmengroesse(info, h);
    const JpegXlFrameDimensions dims = JpegXlFrameDimensions::From(fw, fh, h);
    const std::int64_t eintraege = dims.NumGroups() == 1 && h.NumPasses == 1 ? 1 : dims.NumDcGroups() + dims.NumGroups() * h.NumPasses + 2;
    const JpegXlFrameReader::Toc toc = JpegXlFrameReader::ReadToc(r, eintraege);
    const std::size_t basis = start + static_cast<std::size_t>(r.Position() / 8);
    std::vector<JpegXlBitReader> leser;
    for (std::size_t i = 0; i < toc.Sizes.size(); ++i)
        leser.emplace_back(cs.subspan(basis + static_cast<std::size_t>(toc.Offsets[i]), toc.Sizes[i]));
    const auto abschnitt = [&](std::int64_t k) -> JpegXlBitReader& { return leser.size() == 1 ? leser[0] : leser.at(static_cast<std::size_t>(k)); };
    const std::array<float, 3> lf = JpegXlDecoder::LiesDcQuant(abschnitt(0));
    auto v = JpegXlVarDct::ReadGlobal(
        abschnitt(0), info, h, dims, lf, [&] { return JpegXlModularFrame::ReadGlobal(abschnitt(0), info, h, dims, fw, fh); }, nullptr);
    if (behalten) v->BehalteKoeffizienten();
    for (std::int32_t g = 0; g < dims.NumDcGroups(); ++g) v->ReadDcGroup(abschnitt(1 + g), g);
    v->ReadAcGlobal(abschnitt(1 + dims.NumDcGroups()));
    for (std::int32_t g = 0; g < std::min(gruppen, dims.NumGroups()); ++g) v->ReadPassGroup(abschnitt(dims.NumDcGroups() + g + 2), 0, g);
    auto [ebenen, schritt] = v->Reconstruct();
    return {std::move(ebenen), schritt, info, h};
}

}  // namespace

// Single-pass frames reconstruct each varblock as soon as it is read; the planes equal those
// reconstructed from the whole frame's stored coefficients, bit for bit, over frames of several
// groups with partial edge groups, large transforms, each EPF depth and Gaborish off, and with
// groups left unread (their varblocks come from the LF values alone).
TEST(JpegXlVarDctTest, SofortigeRekonstruktionGleichtDenGespeichertenKoeffizienten) {
    for (const char* name : {"vd-gross", "vd-d1", "vd-d25-e3", "vd-d25-e9", "vd-alpha-hoch", "vd-jpeg444"})
        for (std::int32_t gruppen : {1000, 1}) {
            SCOPED_TRACE(::testing::Message() << name << " " << gruppen);
            const Bytes datei = Lies(Fixtur("jpegxl", std::string(name) + ".jxl"));
            const auto sofort = VarDctEbenen(datei, false, gruppen).Ebenen, gespeichert = VarDctEbenen(datei, true, gruppen).Ebenen;
            ASSERT_EQ(sofort.size(), 3u);
            for (std::size_t c = 0; c < 3; ++c) {
                ASSERT_EQ(sofort[c].size(), gespeichert[c].size());
                EXPECT_EQ(std::memcmp(sofort[c].data(), gespeichert[c].data(), sofort[c].size() * sizeof(float)), 0) << c;
            }
        }
}

namespace {

// Leaves freed blocks of n floats full of NaN on the heap, where the next buffers of that size are
// taken from: a buffer made without zeroing then shows every sample nobody wrote. A first block
// freed lets blocks of this size come from the heap at all instead of fresh pages; the small
// blocks returned, held during the decode, keep the freed ones from going back to the system.
float* volatile nanSenke = nullptr;

std::vector<std::unique_ptr<char[]>> HinterlasseNan(std::size_t n) {
    {
        std::vector<float> erster(n, 1.0f);
        nanSenke = erster.data();
    }
    std::vector<std::unique_ptr<char[]>> sperren;
    sperren.reserve(8);
    {
        std::vector<std::vector<float>> bloecke;
        bloecke.reserve(8);
        for (int k = 0; k < 8; ++k) {
            bloecke.emplace_back(n, std::numeric_limits<float>::quiet_NaN());
            nanSenke = bloecke.back().data();
            sperren.push_back(std::make_unique<char[]>(64));
        }
    }
    return sperren;
}

}  // namespace

// A last full XYB frame goes to the output strip by strip as its filters finish: the samples of
// the colour transform and quantisation of the finished planes, with Gaborish and EPF, with no
// filter at all, and in a transfer curve other than sRGB's. Its planes are not zeroed when made,
// so the decode runs with the heap full of NaN.
TEST(JpegXlVarDctTest, AusgabeImStreifenGleichtDenEinzelschritten) {
    for (const char* name : {"vd-gross", "vd-d25-e3", "vd-gamma", "vd-d1"}) {
        SCOPED_TRACE(name);
        const Bytes datei = Lies(Fixtur("jpegxl", std::string(name) + ".jxl"));
        Rahmenebenen r = VarDctEbenen(datei, false, 1000);
        const JpegXlImageInfo& info = r.Info;
        ASSERT_TRUE(JpegXlDecoder::FarbeDirekt(r.Kopf, info, info.Width, info.Height, false));
        for (auto& e : r.Ebenen) e = JpegXlDecoder::Zuschneiden(std::move(e), r.Schritt, info.Width, info.Height);
        const JpegXlDecodedImage einzeln = JpegXlDecoder::Quantisiere(JpegXlDecoder::FarbeNachAusgabe(r.Ebenen, r.Kopf, info), {}, info, false);
        const auto sperren = HinterlasseNan(static_cast<std::size_t>(r.Schritt) * ((info.Height + 7) / 8 * 8));
        EXPECT_EQ(*JpegXlDecoder::Decode(datei).Samples, *einzeln.Samples);
    }
}
