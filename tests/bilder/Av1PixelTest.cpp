// The pixel operations on their own: prediction fallbacks and refusals, transform round trips
// and refusals, and the post-filters' strengths, levels and rounding.

#include <gtest/gtest.h>

#include <random>

#include "Bildbau.h"
#include "bilder/av1/Av1Tabellen.h"
#include "bilder/av1/Av1Cdef.h"
#include "bilder/av1/Av1Deblocking.h"
#include "bilder/av1/Av1Dequantization.h"
#include "bilder/av1/Av1ForwardTransform.h"
#include "bilder/av1/Av1FrameReconstructor.h"
#include "bilder/av1/Av1IntraPrediction.h"
#include "bilder/av1/Av1InverseTransform.h"
#include "bilder/av1/Av1LoopRestoration.h"
#include "bilder/av1/Av1ScanOrder.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::av1;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
namespace pf = orvane::plattform;

// Both edge vectors are empty and both availability flags are false, so every expected value comes
// from the bit depth alone: the middle 1 << 7 = 128 for DC, one below it for the vertical mode and
// one above it for the horizontal mode. A predictor that looked at an edge here would read past an
// empty vector.
TEST(Av1IntraPredictionTest, CornerBlockFallsBackToMidGrey) {
    const std::vector<std::int32_t> leer;
    const auto dc = Av1IntraPrediction::Predict(0, 4, 4, leer, leer, 0, false, false, 8, 0, true, false, 0, 0);
    EXPECT_EQ(dc, std::vector<Av1Probe>(16, 128));
    // Vertical copies the above fallback, horizontal the left one.
    EXPECT_EQ(Av1IntraPrediction::Predict(1, 4, 4, leer, leer, 0, false, false, 8, 0, true, false, 0, 0),
              std::vector<Av1Probe>(16, 127));
    EXPECT_EQ(Av1IntraPrediction::Predict(2, 4, 4, leer, leer, 0, false, false, 8, 0, true, false, 0, 0),
              std::vector<Av1Probe>(16, 129));
    // The same block at 10 bits moves the middle to 1 << 9 = 512. A constant 128 written into the
    // predictor would pass the 8-bit checks above and fail here.
    EXPECT_EQ(Av1IntraPrediction::Predict(0, 8, 8, leer, leer, 0, false, false, 10, 0, true, false, 0, 0)[0], 512);
}

// Each case breaks one rule and compares the whole message, so rewording an error in the library
// means changing the text here too. The dimensions in the messages are the ones passed in, which
// pins their order as width, then height.
TEST(Av1IntraPredictionTest, RefusalsNameTheirArgument) {
    // 256 entries exceed width plus height of the largest shape asked for (128 + 64 = 192), so the
    // edge length cannot be the reason for a refusal.
    const std::vector<std::int32_t> n(256, 100);
    EXPECT_EQ(Meldung<pf::BereichsFehler>([&] { Av1IntraPrediction::Predict(9, 128, 64, n, n, 100, true, true, 8, 0, true, false, 0, 0); }),
              "AV1: die weichen Modi kennen nur Kanten von 4 bis 64 als Zweierpotenz (hier 128x64).");
    // One side over the limit is enough: the height of 32 is still allowed, the width of 64 is
    // not. The reused-buffer test further down skips its 64 wide shape for filter intra because of
    // this rule.
    EXPECT_EQ(Meldung<pf::BereichsFehler>([&] { Av1IntraPrediction::PredictFilterIntra(0, 64, 32, n, n, 100, 8); }),
              "AV1: die rekursive Vorhersage gilt bis 32 Bildpunkte (hier 64x32).");
    EXPECT_EQ(Meldung<pf::BereichsFehler>([&] { Av1IntraPrediction::Predict(0, 4, 4, n, n, 100, true, true, 9, 0, true, false, 0, 0); }),
              "AV1: nur 8, 10 oder 12 Bit.");
    // 4 is the first angle step past the permitted range. The mode, the size and the bit depth are
    // valid, so the message can stem from the angle alone.
    EXPECT_EQ(Meldung<pf::BereichsFehler>([&] { Av1IntraPrediction::Predict(1, 4, 4, n, n, 100, true, true, 8, 4, true, false, 0, 0); }),
              "AV1: die Feinabweichung reicht von -3 bis 3.");
    // Modes run from 0 to 4, which makes 5 the first one refused. The reused-buffer test stays
    // inside the range by taking its mode modulo 5.
    EXPECT_EQ(Meldung<pf::BereichsFehler>([&] { Av1IntraPrediction::PredictFilterIntra(5, 4, 4, n, n, 100, 8); }),
              "AV1: die Norm kennt fuenf Filtermodi.");
    // SMOOTH at 64 x 64 reads the 64-entry weights.
    EXPECT_NO_THROW(Av1IntraPrediction::Predict(9, 64, 64, n, n, 100, true, true, 8, 0, true, false, 0, 0));
}

TEST(Av1IntraPredictionTest, DirectionalEdgesAndUpsampling) {
    // A mild angle on a 4x4 is upsampled; 90 and 180 degrees copy the edge unfiltered.
    EXPECT_TRUE(Av1IntraPrediction::UseUpsample(4, 4, false, 3));
    // The two negative cases each change one input of the accepted call: first the angle, from 3
    // to 40 at the same size, then the size, from 4 x 4 to 16 x 16 at the same angle.
    EXPECT_FALSE(Av1IntraPrediction::UseUpsample(4, 4, false, 40));
    EXPECT_FALSE(Av1IntraPrediction::UseUpsample(16, 16, false, 3));
    // The above row jumps between low and high values, so any smoothing or upsampling of it would
    // show at once in the first predicted row. The left edge and the corner hold values that do
    // not occur above, so a mix-up of the edges shows too.
    std::vector<std::int32_t> oben = {10, 200, 30, 240, 50, 60, 70, 80}, links = {5, 5, 5, 5, 5, 5, 5, 5};
    const auto v = Av1IntraPrediction::Predict(1, 4, 4, oben, links, 7, true, true, 8, 0, true, true, 0, 0);
    // At exactly 90 degrees the first row has to be the first four above samples, although the
    // edge filter flags are set in this call. The copy into 32-bit integers gives both sides of
    // the comparison the same vector type.
    EXPECT_EQ(std::vector<std::int32_t>(v.begin(), v.begin() + 4), (std::vector<std::int32_t>{10, 200, 30, 240}));
    // D45 on 4x4 reads up to above[7] and repeats it past the end.
    const auto d45 = Av1IntraPrediction::Predict(3, 4, 4, oben, links, 7, true, true, 8, 0, false, false, 0, 0);
    // Index 15 is row 3, column 3. Its 45 degree ray meets the above row at 3 + 3 + 1 = 7, the
    // last of the eight entries given, which holds 80.
    EXPECT_EQ(d45[15], 80);
    // Filter intra on 32x32 runs all its cells: the last sample depends on the edges.
    std::vector<std::int32_t> rand(64, 90);
    // The block is built from small cells that take earlier cells as their edges. With corner and
    // edges all 90, a constant must pass through the whole chain, so a wrong neighbour or a
    // rounding drift anywhere would arrive at the last sample.
    const auto f = Av1IntraPrediction::PredictFilterIntra(0, 32, 32, rand, rand, 90, 8);
    EXPECT_EQ(f[32 * 32 - 1], 90);
}

// The first half checks the rounding of a single DC coefficient by hand arithmetic. The second
// half checks that the lossless chain of forward transform, dequantiser and inverse loses nothing.
TEST(Av1InverseTransformTest, DcOnlyAndLosslessRoundTrip) {
    std::vector<std::int64_t> c(16, 0);
    c[0] = 400;
    const auto r = Av1InverseTransform::Inverse2D(c, Av1TransformSize::TX_4X4, Av1TransformType::DCT_DCT, 8, false);
    // The row pass gives (400 * 2896 + 2048) >> 12 = 283 and the column pass turns 283 into 200.
    // The final shift makes (200 + 8) >> 4 = 13, the value expected in all 16 places. Rounding
    // once at the end instead of after each pass could give another result for other inputs, so
    // the steps stay separate.
    const std::int64_t zeile = (400 * 2896 + 2048) >> 12, spalte = (zeile * 2896 + 2048) >> 12;
    EXPECT_EQ(r, std::vector<std::int64_t>(16, (spalte + 8) >> 4));
    // Forward WHT, dequantised at index 0 (times 4), inverse WHT: the residual comes back exactly.
    std::mt19937 zufall(5);
    std::vector<std::int32_t> res(16);
    // The remainder modulo 511 less 255 covers -255 to 255, the full range of a difference between
    // two 8-bit samples.
    for (auto& v : res) v = static_cast<int>(zufall() % 511) - 255;
    const auto w = Av1ForwardTransform::LosslessWalshHadamard(res);
    const auto dq = Av1Dequantization::Dequantize(w, 16, 4, 4, 0, 0, 8);
    // The last argument selects the lossless path. The Hadamard transform then replaces the DCT
    // that the type names, so the type passed here does not choose the transform.
    const auto zurueck = Av1InverseTransform::Inverse2D(std::vector<std::int64_t>(dq.begin(), dq.end()), Av1TransformSize::TX_4X4,
                                                        Av1TransformType::DCT_DCT, 8, true);
    // Equality without a tolerance is the point: a single lost bit in any of the three stages
    // would break lossless coding.
    EXPECT_EQ(std::vector<std::int64_t>(res.begin(), res.end()), zurueck);
}

// Rounds the floating-point output of the forward transform to integers and feeds it straight to
// the inverse, with no quantiser between them. What remains is rounding error, so a wrong scale
// between the two transforms shows as a large difference.
TEST(Av1InverseTransformTest, ForwardThenInverseWithinRounding) {
    struct Fall {
        Av1TransformSize Groesse;
        Av1TransformType Art;
    };
    // The list mixes square and oblong shapes, both ADST directions, the identity and a
    // one-directional kind. No side exceeds 32, because a 64-point side keeps just its 32 lowest
    // frequencies and random noise would not come back.
    const Fall faelle[] = {{Av1TransformSize::TX_4X4, Av1TransformType::ADST_ADST}, {Av1TransformSize::TX_8X8, Av1TransformType::DCT_ADST},
                           {Av1TransformSize::TX_16X8, Av1TransformType::ADST_DCT}, {Av1TransformSize::TX_16X16, Av1TransformType::IDTX},
                           {Av1TransformSize::TX_32X32, Av1TransformType::DCT_DCT}, {Av1TransformSize::TX_8X32, Av1TransformType::DCT_DCT},
                           {Av1TransformSize::TX_4X16, Av1TransformType::V_ADST}};
    std::mt19937 zufall(11);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.Groesse));
        const int w = 1 << tabellen::TxWidthLog2[static_cast<std::size_t>(f.Groesse)];
        const int h = 1 << tabellen::TxHeightLog2[static_cast<std::size_t>(f.Groesse)];
        std::vector<std::int32_t> res(static_cast<std::size_t>(w * h));
        for (auto& v : res) v = static_cast<int>(zufall() % 201) - 100;
        const auto k = Av1ForwardTransform::Forward2D(res, f.Groesse, f.Art);
        // With no side above 32, the forward transform's coefficients lie at the stride w that the
        // inverse reads. A wider block would have to be spread out first, as the 16-bit lane test
        // does when it copies from i * bw + j to i * w + j.
        std::vector<std::int64_t> gerundet(k.size());
        for (std::size_t i = 0; i < k.size(); ++i) gerundet[i] = std::llround(k[i]);
        const auto zurueck = Av1InverseTransform::Inverse2D(gerundet, f.Groesse, f.Art, 8, false);
        // The tolerance of 2 takes in the rounded coefficients and the integer rounding inside the
        // inverse. Residuals reach 100 either way, so a wrong sign or a swapped axis lies far
        // outside it.
        for (std::size_t i = 0; i < res.size(); ++i) EXPECT_NEAR(static_cast<double>(zurueck[i]), res[i], 2.0) << i;
    }
}

TEST(Av1InverseTransformTest, Refusals) {
    // One value short of the 16 that a 4 x 4 block needs, the closest size that must be refused.
    std::vector<std::int64_t> klein(15, 0);
    EXPECT_EQ(Meldung<pf::UngueltigeDaten>([&] { Av1InverseTransform::Inverse2D(klein, Av1TransformSize::TX_4X4, Av1TransformType::DCT_DCT, 8, false); }),
              "AV1: der Koeffizientensatz ist mit 15 Werten zu klein fuer einen Block von 4 mal 4.");
    std::vector<std::int32_t> res(16, 1);
    // The forward transform refuses flipped kinds. The 16-bit lane test therefore maps each
    // flipped kind to its unflipped partner before it makes coefficients.
    EXPECT_EQ(Meldung<pf::NichtUnterstuetzt>([&] { Av1ForwardTransform::Forward2D(res, Av1TransformSize::TX_4X4, Av1TransformType::FLIPADST_DCT); }),
              "AV1: gespiegelte Transformationsarten setzt der Codierer nicht ein.");
    // A Hadamard step saturates instead of wrapping.
    std::vector<std::int64_t> t = {30000, 30000};
    // 30000 + 30000 = 60000 does not fit a signed 16-bit value, so the sum is held at 32767.
    // Wrapping would give -5536 and flip the sign of the residual.
    Av1InverseTransform::Hadamard(t, 0, 1, false, 16);
    EXPECT_EQ(t[0], 32767);
}

TEST(Av1PostFilterTest, StrengthsLevelsAndRounding) {
    // Level 1 with sharpness 0 gives the limit 1, the edge limit 2 * (1 + 2) + 1 = 7 and the
    // threshold 1 >> 4 = 0.
    EXPECT_EQ(Av1Deblocking::Staerke(1, 0), (Av1Filterstaerke{1, 7, 0}));
    // Sharpness 5 shifts level 40 down by 2 to 10 and then caps it at 9 - 5 = 4. The edge limit
    // follows as 2 * (40 + 2) + 4 = 88 and the threshold as 40 >> 4 = 2. Both the shift and the
    // cap are needed to arrive at 4.
    EXPECT_EQ(Av1Deblocking::Staerke(40, 5), (Av1Filterstaerke{4, 88, 2}));
    // A strength of 0 cancels any difference.
    EXPECT_EQ(Av1Cdef::Beschraenke(10, 0, 3), 0);
    // With strength 4 and damping 3 the shift is 3 - 2 = 1, so a difference of 3 may keep up to 4
    // - (3 >> 1) = 3. It passes unchanged and its sign comes back.
    EXPECT_EQ(Av1Cdef::Beschraenke(-3, 4, 3), -3);
    EXPECT_EQ(Av1Cdef::PrimaerstaerkeNachVarianz(8, 0), 0);
    // A variance of 10 is below 64 and adds nothing to the base factor of 4: (8 * 4 + 8) >> 4 = 2.
    // The variance 0 above is a case of its own, as this formula would give 2 there as well.
    EXPECT_EQ(Av1Cdef::PrimaerstaerkeNachVarianz(8, 10), 2);
    // The pairs sit on both sides of the powers of two (1023 gives 9, 1024 gives 10). Zero and
    // negative values give 0 instead of an undefined logarithm.
    for (const auto& [v, log] : {std::pair<std::int64_t, int>{-5, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 1}, {1023, 9}, {1024, 10}})
        EXPECT_EQ(Av1Cdef::GanzzahligerLogarithmus(v), log) << v;
    // Set 10 has nothing in pass 0, a fact that the self-guided test below builds on.
    EXPECT_EQ(Av1LoopRestoration::Satzparameter(10, 0), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(Av1LoopRestoration::Satzparameter(10, 1), (std::pair<int, int>{1, 5}));
    // Three taps are given and mirrored. The middle one brings the sum to 128: 128 - 2 * (3 - 7 +
    // 15) = 106.
    EXPECT_EQ(Av1LoopRestoration::WienerKoeffizienten(std::vector<std::int32_t>{3, -7, 15}),
              (std::array<int, 7>{3, -7, 15, 106, 15, -7, 3}));
}

TEST(Av1PostFilterTest, SelfGuidedSetWithoutPassZeroTakesTheSourceForIt) {
    // Set 10 switches pass 0 off: with w1 = 0 and w0 = 128 the output is u itself.
    const int w = 8, h = 8;
    // The deblocked and the CDEF plane get the same content, so it does not matter which of them a
    // row is read from. The zeroed output makes a missing write visible.
    std::vector<Av1Probe> deb(64), cdef(64), aus(64, 0);
    for (int i = 0; i < 64; ++i) deb[static_cast<std::size_t>(i)] = cdef[static_cast<std::size_t>(i)] = (i * 37) % 256;
    const Av1Restaurierungsquelle q{deb, cdef, aus, w, h};
    // The stripe from -8 to 55 contains all eight rows of the plane, and 7 and 7 are its last
    // column and row. No stripe border cuts through the filtered block.
    const Av1Streifen s{-8, 55, 7, 7};
    // The weights 128 and 0 leave 128 - 128 - 0 = 0 for the result of pass 1. The output is then
    // the source times 128, scaled back by 128, provided that the missing pass 0 is replaced by
    // the source and not by zero.
    Av1LoopRestoration::SelbstgefuehrterFilterImStreifen(q, s, 0, 0, 4, 4, 10, 128, 0, 8);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(aus[static_cast<std::size_t>(y * 8 + x)], cdef[static_cast<std::size_t>(y * 8 + x)]);
}

// The vertical taps pass the middle row through, so just the two rounding shifts differ between
// the depths. At 12 bits (48 + 16) >> 5 = 2, then (2 * 128 + 256) >> 9 = 1. At 10 bits (48 + 4) >>
// 3 = 6, then (6 * 128 + 1024) >> 11 = 0.
TEST(Av1PostFilterTest, TwelveBitWienerRoundsByFiveAndNine) {
    // Column 0 holds 48, the rest 0; the taps {1, 126, 1} sum 48 at column 1. Rounding by 5 and 9
    // gives 1 there, by 3 and 11 (below 12 bits) gives 0.
    std::vector<Av1Probe> deb(64, 0), cdef(64, 0);
    for (int y = 0; y < 8; ++y) deb[static_cast<std::size_t>(y * 8)] = cdef[static_cast<std::size_t>(y * 8)] = 48;
    const Av1Streifen s{-8, 55, 7, 7};
    const std::array<int, 7> waagrecht = Av1LoopRestoration::WienerKoeffizienten(std::vector<std::int32_t>{0, 0, 1});
    const std::array<int, 7> senkrecht = {0, 0, 0, 128, 0, 0, 0};
    for (const auto& [tiefe, erwartet] : {std::pair{12, 1}, std::pair{10, 0}}) {
        // 999 is neither of the expected results, so a sample left unwritten fails the check.
        std::vector<Av1Probe> aus(64, 999);
        const Av1Restaurierungsquelle q{deb, cdef, aus, 8, 8};
        // The vertical taps come before the horizontal ones. Both have the same type, so swapping
        // them still compiles. The 48 in column 0 would then not reach column 1, and the 12-bit
        // case would give 0 instead of 1.
        Av1LoopRestoration::WienerImStreifen(q, s, 0, 0, 4, 4, senkrecht, waagrecht, tiefe);
        EXPECT_EQ(aus[1], erwartet) << tiefe;
    }
}

// FiltereBlock, which handles borders, gives the expected planes. The three kernels for blocks
// away from the border must match it: one plane, two planes, and two planes interleaved in one
// source.
TEST(Av1PostFilterTest, InnerBlockCdefKernelEqualsThePlainFilter) {
    // Smooth planes with noise, so that taps fall both inside and outside the strengths' reach;
    // two planes of their own noise for the kernel that filters both chroma planes' blocks at once.
    std::mt19937 zufall(7);
    const int breite = 24, hoehe = 24;
    for (int runde = 0; runde < 400; ++runde) {
        // Depth follows the round modulo 3 and noise the round divided by 3, so nine successive
        // rounds pair each depth with each noise width.
        const int tiefe = std::array{8, 10, 12}[static_cast<std::size_t>(runde % 3)];
        const int shift = tiefe - 8, hoechst = (1 << tiefe) - 1;
        const int rauschen = std::array{4, 40, 4096}[static_cast<std::size_t>((runde / 3) % 3)] << shift;
        std::array<std::vector<Av1Probe>, 2> quelle;
        std::array<std::vector<std::int16_t>, 2> q16;
        for (std::size_t e = 0; e < 2; ++e) {
            quelle[e].resize(static_cast<std::size_t>(breite * hoehe));
            for (int y = 0; y < hoehe; ++y)
                for (int x = 0; x < breite; ++x)
                    quelle[e][static_cast<std::size_t>(y * breite + x)] = std::clamp(
                        ((x * 5 + y * 3) << shift) + static_cast<int>(zufall() % static_cast<unsigned>(rauschen)) - rauschen / 2, 0, hoechst);
            q16[e].assign(quelle[e].begin(), quelle[e].end());
            // The 16 spare entries behind the last row keep a vector load that runs past the last
            // sample inside the buffer.
            q16[e].resize(q16[e].size() + 16, 0);
        }
        const int w = zufall() % 2 ? 8 : 4, h = zufall() % 2 ? 8 : 4;
        // The taps reach two samples out from the block, and the kernels do not check for borders.
        // For w = 8 the origin runs from 2 to 14, so the furthest column read is 14 + 7 + 2 = 23,
        // the last of 24.
        const int x0 = 2 + static_cast<int>(zufall() % static_cast<unsigned>(breite - w - 3));
        const int y0 = 2 + static_cast<int>(zufall() % static_cast<unsigned>(hoehe - h - 3));
        // Strengths scale with the bit depth through the shift. The secondary strength skips 3,
        // since AV1 uses 0, 1, 2 and 4.
        const int pri = static_cast<int>(zufall() % 16) << shift, sec = std::array{0, 1, 2, 4}[zufall() % 4] << shift;
        const int damping = 2 + static_cast<int>(zufall() % 5) + shift, dir = static_cast<int>(zufall() % 8);
        // The expected planes start as copies of the source and the filter writes just the block.
        // The later comparisons cover whole planes, so a kernel that writes beside its block fails
        // as well.
        std::array<std::vector<Av1Probe>, 2> erwartet = quelle;
        for (std::size_t e = 0; e < 2; ++e)
            ASSERT_TRUE(Av1Cdef::FiltereBlock(quelle[e], erwartet[e], breite, hoehe, x0, y0, w, h, pri, sec, damping, dir, tiefe,
                                              0, 0, breite, hoehe));
        const std::ptrdiff_t stelle = y0 * breite + x0;
        // The AVX2 kernel where the processor has it, and the 128-bit one.
        for (const bool breit : {true, false}) {
            // A lambda keeps the message text in one place for the three comparisons. The
            // assertion macros evaluate what is streamed into them on failure, so passing rounds
            // do not build it.
            const auto ort = [&] { return ::testing::Message() << "Runde " << runde << ", " << w << "x" << h << " bei " << x0 << "," << y0 << ", breit " << breit; };
            std::array<std::vector<Av1Probe>, 2> schnell = quelle;
            Av1Cdef::FiltereInnenblock(q16[0].data() + stelle, breite, schnell[0].data() + stelle, breite, w, h, pri, sec, damping,
                                       dir, tiefe, breit);
            ASSERT_EQ(schnell[0], erwartet[0]) << ort();
            schnell = quelle;
            Av1Cdef::FiltereInnenblockPaar({q16[0].data() + stelle, q16[1].data() + stelle}, breite,
                                           {schnell[0].data() + stelle, schnell[1].data() + stelle}, breite, w, h, pri, sec,
                                           damping, dir, tiefe, breit);
            ASSERT_EQ(schnell, erwartet) << ort() << ", beide Ebenen";
            // The interleaved kernel is exercised with 4 wide blocks: a row from each of the two
            // planes makes 8 samples of 16 bits, one 128-bit register.
            if (w != 4) continue;
            // Both planes' rows interleaved in one source.
            std::vector<std::int16_t> verschraenkt(2 * q16[0].size() + 32, 0);
            // Sample k of plane e goes to 2 * k + e, so sample 50 of the second plane lands at
            // 101.
            for (std::size_t k = 0; k < q16[0].size(); ++k)
                for (std::size_t e = 0; e < 2; ++e) verschraenkt[2 * k + e] = q16[e][k];
            schnell = quelle;
            // Interleaving doubles each source distance, hence 2 * stelle and 2 * breite. The two
            // targets stay separate planes with their own stride.
            Av1Cdef::FiltereInnenblockVerschraenkt(verschraenkt.data() + 2 * stelle, 2 * breite,
                                                   {schnell[0].data() + stelle, schnell[1].data() + stelle}, breite, w, h, pri,
                                                   sec, damping, dir, tiefe, breit);
            ASSERT_EQ(schnell, erwartet) << ort() << ", verschraenkt";
        }
    }
}

// FiltereImFenster reads unfiltered rows from a small window and writes to the plane. The test
// fills the plane's rows around the block with a marker, so a tap that reads the plane instead of
// the window changes the result.
TEST(Av1PostFilterTest, WindowedCdefEqualsThePlainFilterAtTheFrameEdges) {
    // Blocks on every edge and corner of a small plane, the region ending inside or at the plane.
    std::mt19937 zufall(9);
    const int breite = 20, hoehe = 20;
    for (int runde = 0; runde < 300; ++runde) {
        const int tiefe = std::array{8, 10, 12}[static_cast<std::size_t>(runde % 3)];
        const int shift = tiefe - 8, hoechst = (1 << tiefe) - 1;
        std::vector<Av1Probe> quelle(static_cast<std::size_t>(breite * hoehe));
        for (auto& v : quelle) v = static_cast<Av1Probe>(zufall() % static_cast<unsigned>(hoechst + 1));
        const int w = zufall() % 2 ? 8 : 4, h = zufall() % 2 ? 8 : 4;
        // The choices include both ends of each axis. A width of 8 gives the right-hand origin 20
        // - 8 = 12, a width of 4 gives 16.
        const int x0 = std::array{0, 4, breite - w}[zufall() % 3], y0 = std::array{0, 4, 8, hoehe - h}[zufall() % 4];
        // A region end of 16 lies inside the 20 sample plane: a block of width 8 at column 12
        // crosses it, and one of width 4 at column 16 starts on it. Both filters must treat the
        // samples beyond it alike.
        const int colEnd = zufall() % 2 ? breite : 16, rowEnd = zufall() % 2 ? hoehe : 16;
        const int pri = static_cast<int>(zufall() % 16) << shift, sec = std::array{0, 1, 2, 4}[zufall() % 4] << shift;
        const int damping = 2 + static_cast<int>(zufall() % 5) + shift, dir = static_cast<int>(zufall() % 8);
        std::vector<Av1Probe> erwartet = quelle, imFenster = quelle;
        ASSERT_TRUE(Av1Cdef::FiltereBlock(quelle, erwartet, breite, hoehe, x0, y0, w, h, pri, sec, damping, dir, tiefe, 0, 0,
                                          colEnd, rowEnd));
        // Only the rows the block can reach; the plane's other rows are already filtered garbage.
        const int von = std::max(0, y0 - 2), bis = std::min(hoehe, y0 + h + 2);
        // The window is cut at the plane's border, so its first row is not a fixed distance from
        // the block. A block at y 8 with height 4 takes rows 6 to 13, one at y 0 starts with row
        // 0.
        std::vector<std::int16_t> fenster(quelle.begin() + von * breite, quelle.begin() + bis * breite);
        for (int y = 0; y < hoehe; ++y)
            if (y < von || y >= bis)
                for (int x = 0; x < breite; ++x) imFenster[static_cast<std::size_t>(y * breite + x)] = 0xFFFF;
        // The first loop marked the rows outside the window, this one marks those inside the
        // window but above or below the block. Just the block's own rows keep real samples, and
        // 0xFFFF lies above the largest 12-bit sample, 4095.
        for (int y = von; y < bis; ++y)
            if (y < y0 || y >= y0 + h)
                for (int x = 0; x < breite; ++x) imFenster[static_cast<std::size_t>(y * breite + x)] = 0xFFFF;
        // The window travels with its stride and the plane row it starts at. The block's position
        // stays in plane coordinates, so the callee has to subtract the starting row itself.
        ASSERT_TRUE(Av1Cdef::FiltereImFenster({fenster, breite, von}, imFenster, hoehe, x0, y0, w, h, pri, sec, damping, dir,
                                              tiefe, colEnd, rowEnd));
        // The comparison stays within the block, since the marked rows differ from the expected
        // plane by construction.
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                ASSERT_EQ(imFenster[static_cast<std::size_t>(y * breite + x)], erwartet[static_cast<std::size_t>(y * breite + x)])
                    << "Runde " << runde << " bei " << x << "," << y;
    }
    // A window that misses a row the taps reach is refused.
    const std::vector<std::int16_t> kurz(20 * 4, 0);
    std::vector<Av1Probe> ebene(20 * 20, 0);
    // The window holds 80 / 20 = 4 rows, 8 to 11. The 8 x 8 block at y 8 needs rows 6 to 17, so
    // rows are missing above and below it, and the call returns false.
    EXPECT_FALSE(Av1Cdef::FiltereImFenster({kurz, 20, 8}, ebene, 20, 0, 8, 8, 8, 4, 0, 3, 0, 8, 20, 20));
}

// Decodes each stream twice. One frame runs the two filters one after the other over the whole
// picture, the other runs them together in bands. CDEF must see deblocked samples and not ones it
// has filtered itself, and a band border is where that order could break.
TEST(Av1PostFilterTest, BandedDeblockingAndCdefEqualTheWholeFramePasses) {
    // Frames of several bands (a partial last one too), tiles, 128-pixel superblocks and every
    // subsampling; once with the chroma planes left unfiltered.
    for (const char* name : {"aom-kacheln-cdef", "aom-sb128", "aom-cdef", "aom-10-422", "aom-12-444", "aom-kacheln"})
        for (const bool ohneFarbe : {false, true}) {
            SCOPED_TRACE(name);
            const Bytes datei = Lies(Fixtur("av1", std::string(name) + ".obu"));
            std::string grund;
            auto ganz = Av1FrameReconstructor::Walk(datei, grund);
            ASSERT_TRUE(ganz) << grund;
            // The levels at index 2 and 3 belong to the two chroma planes. Setting them to 0 turns
            // off chroma deblocking while luma keeps its own levels.
            if (ohneFarbe) ganz->Header.LoopFilterLevel[2] = ganz->Header.LoopFilterLevel[3] = 0;
            auto baender = Av1FrameReconstructor::Walk(datei, grund);
            // Copying the header carries the changed chroma levels over, so both frames are
            // filtered with the same settings.
            baender->Header = ganz->Header;
            const std::vector<Av1FramePlane> vorher = ganz->Planes;
            ganz->ApplyDeblocking();
            ganz->ApplyCdef();
            baender->ApplyDeblockingAndCdef();
            // That stream filters nothing; the others do.
            if (std::string(name) != "aom-sb128") {
                // Without this check, two passes that both did nothing would count as equal.
                EXPECT_NE(ganz->Planes[0].Samples, vorher[0].Samples);
            }
            for (std::size_t p = 0; p < vorher.size(); ++p) ASSERT_EQ(baender->Planes[p].Samples, ganz->Planes[p].Samples) << p;
        }
}

TEST(Av1InverseTransformTest, BatchedPassesEqualThePlainPath) {
    // Every size and kind on sparse and dense random coefficients, large enough to saturate.
    std::mt19937 zufall(11);
    // Running the size and the kind as plain numbers also makes pairs that AV1 does not code, such
    // as an ADST on a 64-point side. The two paths have to agree on those as well.
    for (int g = 0; g <= static_cast<int>(Av1TransformSize::TX_64X16); ++g)
        for (int art = 0; art < 16; ++art)
            for (int runde = 0; runde < 3; ++runde) {
                const auto groesse = static_cast<Av1TransformSize>(g);
                const auto typ = static_cast<Av1TransformType>(art);
                const int tiefe = std::array{8, 10, 12}[static_cast<std::size_t>(runde)];
                const int w = 1 << tabellen::TxWidthLog2[static_cast<std::size_t>(g)];
                const int h = 1 << tabellen::TxHeightLog2[static_cast<std::size_t>(g)];
                std::vector<std::int64_t> c(static_cast<std::size_t>(w * h), 0);
                // Round 0 spans 1 << 12 at 8 bits, round 1 spans 1 << 14 at 10 bits, and round 2
                // goes to 1 << 20 at 12 bits. Just the last one leaves out the reduction by 4
                // bits.
                const std::int64_t spanne = std::int64_t{1} << (tiefe + 8 - (runde == 2 ? 0 : 4));
                // AV1 codes at most 32 coefficients in each direction. For a 64-point side the
                // rest of the block stays zero, and the transforms may count on that.
                for (int i = 0; i < std::min(h, 32); ++i)
                    for (int j = 0; j < std::min(w, 32); ++j)
                        if (runde == 1 || zufall() % 4 == 0)
                            c[static_cast<std::size_t>(i * w + j)] = static_cast<std::int64_t>(zufall() % static_cast<std::uint64_t>(2 * spanne)) - spanne;
                // Inverse2DEinfach serves as the reference in this and the later transform tests,
                // so a change to it shifts what all of them compare against.
                ASSERT_EQ(Av1InverseTransform::Inverse2D(c, groesse, typ, tiefe, false),
                          Av1InverseTransform::Inverse2DEinfach(c, groesse, typ, tiefe, false))
                    << "Groesse " << g << ", Art " << art << ", " << tiefe << " Bit";
            }
}

TEST(Av1InverseTransformTest, ThirtyTwoBitLanesEqualThePlainPath) {
    // Every size and kind at the edges of the dequantiser's range (where 32 bits are tightest),
    // sparse and dense; 12 bits, lossless and out-of-range inputs take the 64-bit path.
    std::mt19937 zufall(23);
    struct Fall {
        int Tiefe;
        bool Verlustfrei;
        int Ueber;  // bits beyond the dequantiser's range
    };
    // The five cases are meant to end on different paths inside one function. The result must not
    // reveal which one ran, so all of them are held to the same reference.
    for (const Fall f : {Fall{8, false, 0}, Fall{10, false, 0}, Fall{12, false, 0}, Fall{8, true, 0}, Fall{10, false, 1}})
        for (int g = 0; g <= static_cast<int>(Av1TransformSize::TX_64X16); ++g)
            for (int art = 0; art < 16; ++art)
                for (int runde = 0; runde < 4; ++runde) {
                    const auto groesse = static_cast<Av1TransformSize>(g);
                    const auto typ = static_cast<Av1TransformType>(art);
                    const int w = 1 << tabellen::TxWidthLog2[static_cast<std::size_t>(g)];
                    const int h = 1 << tabellen::TxHeightLog2[static_cast<std::size_t>(g)];
                    // The lossless transform exists for 4 x 4 blocks, so other sizes are passed
                    // over in that case.
                    if (f.Verlustfrei && (w != 4 || h != 4)) continue;
                    // The limit is 1 << 15 = 32768 at 8 bits and 1 << 17 at 10 bits. The last case
                    // adds one bit, 1 << 18, and so goes beyond what 32-bit sums are laid out for.
                    const std::int32_t grenze = std::int32_t{1} << (f.Tiefe + 7 + f.Ueber);
                    std::vector<std::int32_t> c(static_cast<std::size_t>(w * h), 0);
                    for (int i = 0; i < std::min(h, 32); ++i)
                        for (int j = 0; j < std::min(w, 32); ++j) {
                            if (runde == 0 && zufall() % 4 != 0) continue;
                            // One quarter of the values is the lowest, one quarter the highest,
                            // and half is random. Round 3 ignores the choice but still draws it.
                            const auto wahl = zufall() % 4;
                            // Runs of extremes of one sign push the sums hardest.
                            c[static_cast<std::size_t>(i * w + j)] =
                                runde == 3 ? grenze - 1
                                : wahl == 0 ? -grenze
                                : wahl == 1 ? grenze - 1
                                            : static_cast<std::int32_t>(zufall() % static_cast<std::uint32_t>(2 * grenze)) - grenze;
                        }
                    // Round 2 puts the lowest value into the DC position, which feeds all samples
                    // of the block.
                    if (runde == 2) c[0] = -grenze;
                    std::vector<std::int32_t> schnell;
                    // This overload receives an empty vector and has to give it the block's size.
                    // The corner test uses the other overload, which writes into a span the caller
                    // owns.
                    Av1InverseTransform::Inverse2DIn32(c, groesse, typ, f.Tiefe, f.Verlustfrei, schnell);
                    const auto einfach = Av1InverseTransform::Inverse2DEinfach(std::vector<std::int64_t>(c.begin(), c.end()), groesse,
                                                                               typ, f.Tiefe, f.Verlustfrei);
                    ASSERT_EQ(std::vector<std::int64_t>(schnell.begin(), schnell.end()), einfach)
                        << "Groesse " << g << ", Art " << art << ", " << f.Tiefe << " Bit, Runde " << runde;
                }
}

TEST(Av1DequantizationTest, ScanDequantisationEqualsTheFullOne) {
    // Coefficients at the first eob scan positions (zeros among them, values past 24 bits);
    // the target starts dirty, as a reused buffer does.
    std::mt19937 zufall(5);
    using TS = Av1TransformSize;
    for (const TS groesse : {TS::TX_4X4, TS::TX_8X32, TS::TX_64X64, TS::TX_16X64})
        for (const int tiefe : {8, 10, 12})
            for (const int anteil : {1, 3, 100}) {
                const int w = 1 << tabellen::TxWidthLog2[static_cast<std::size_t>(groesse)];
                const int h = 1 << tabellen::TxHeightLog2[static_cast<std::size_t>(groesse)];
                // The coded part holds at most 32 x 32 levels, so a 64 x 64 block has n = 1024 and
                // not 4096. The levels lie at a stride of min(w, 32), while the targets use the
                // full width w.
                const int n = std::min(w, 32) * std::min(h, 32);
                const auto& scan = Av1ScanOrder::Cached(groesse, Av1TransformType::DCT_DCT);
                // The lower bound of 1 matters for small blocks: 3 percent of the 16 positions of
                // a 4 x 4 block rounds down to 0.
                const int eob = std::max(1, n * anteil / 100);
                std::vector<std::int32_t> q(static_cast<std::size_t>(n), 0);
                // Levels are placed through the scan order, so none lies behind eob. The scan
                // variant relies on this, because it does not look at later positions.
                for (int k = 0; k < eob; ++k)
                    if (zufall() % 3 != 0)
                        q[static_cast<std::size_t>(scan[static_cast<std::size_t>(k)])] = static_cast<std::int32_t>(zufall() % 2000001) - 1000000;
                std::vector<std::int64_t> breit(static_cast<std::size_t>(w * h), 0);
                std::vector<std::int32_t> schmal(static_cast<std::size_t>(w * h), 7);
                Av1Dequantization::DequantizeInto(q, n, w, h, 37, 201, tiefe, breit);
                Av1Dequantization::DequantizeScanInto(q, scan, eob, w, h, 37, 201, tiefe, schmal);
                // The comparison covers the coded corner. For sides of 64, the entries past 32 are
                // left out, so this test says nothing about what the scan variant leaves there.
                for (int i = 0; i < std::min(h, 32); ++i)
                    for (int j = 0; j < std::min(w, 32); ++j)
                        ASSERT_EQ(schmal[static_cast<std::size_t>(i * w + j)], breit[static_cast<std::size_t>(i * w + j)])
                            << w << "x" << h << ", " << tiefe << " Bit, eob " << eob << ", " << i << "/" << j;
            }
}

// Three searches must agree on direction and variance: the one by rows, the plain one, and the one
// that reads 16-bit samples through a pointer.
TEST(Av1PostFilterTest, DirectionSearchByRowsEqualsThePerSampleSums) {
    // Stripes at many slopes make every direction win somewhere; noise and depth vary around them.
    std::mt19937 zufall(5);
    std::array<int, 8> gewonnen{};
    for (int runde = 0; runde < 600; ++runde) {
        const int tiefe = std::array{8, 10, 12}[static_cast<std::size_t>(runde % 3)];
        const int hoechst = (1 << tiefe) - 1, a = static_cast<int>(zufall() % 9) - 4, b = static_cast<int>(zufall() % 9) - 4;
        // The 8 x 8 block sits at x 2, y 3 in a 12 x 12 plane. The unequal offsets expose swapped
        // coordinates, and the border shows reads beside the block.
        std::vector<Av1Probe> ebene(12 * 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                ebene[static_cast<std::size_t>(y * 12 + x)] =
                    std::clamp((((a * x + b * y) & 4) ? hoechst * 3 / 4 : hoechst / 4) + static_cast<int>(zufall() % 64) - 32, 0, hoechst);
        const Av1CdefRichtung schnell = Av1Cdef::Richtungssuche(ebene, 12, 12, 2, 3, tiefe);
        ASSERT_EQ(schnell, Av1Cdef::RichtungssucheEinfach(ebene, 12, 12, 2, 3, tiefe)) << "Runde " << runde;
        const std::vector<std::int16_t> ebene16(ebene.begin(), ebene.end());
        // The pointer variant takes the block's first sample, 3 rows of 12 plus 2 columns, and not
        // the plane with coordinates.
        ASSERT_EQ(Av1Cdef::Richtungssuche16(ebene16.data() + 3 * 12 + 2, 12, tiefe), schnell) << "Runde " << runde;
        ++gewonnen[static_cast<std::size_t>(schnell.Direction)];
    }
    // Each direction must have won at least once, otherwise the equality above would not have
    // covered it.
    for (int d = 0; d < 8; ++d) EXPECT_GT(gewonnen[static_cast<std::size_t>(d)], 0) << "Richtung " << d;
    // The largest sums: samples only at the ends of the range, in lines, blocks and at random.
    for (int runde = 0; runde < 60; ++runde) {
        const int tiefe = std::array{8, 10, 12}[static_cast<std::size_t>(runde % 3)], hoechst = (1 << tiefe) - 1;
        const int art = (runde / 3) % 4, a = static_cast<int>(zufall() % 5), b = static_cast<int>(zufall() % 5);
        std::vector<Av1Probe> ebene(12 * 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                // Kind 0 is a uniform plane, bright or dark by turns. All eight directions then
                // score the same, so the searches also have to break ties in the same way. Kind 1
                // draws lines one step wide, kind 2 a bright left half, and kind 3 is random.
                const bool hell = art == 0 ? runde % 2 == 0 : art == 1 ? ((a * x + b * y) & 1) != 0 : art == 2 ? x < 6 : zufall() % 2 != 0;
                ebene[static_cast<std::size_t>(y * 12 + x)] = hell ? hoechst : 0;
            }
        const Av1CdefRichtung einfach = Av1Cdef::RichtungssucheEinfach(ebene, 12, 12, 2, 3, tiefe);
        ASSERT_EQ(Av1Cdef::Richtungssuche(ebene, 12, 12, 2, 3, tiefe), einfach) << "Runde " << runde;
        const std::vector<std::int16_t> ebene16(ebene.begin(), ebene.end());
        ASSERT_EQ(Av1Cdef::Richtungssuche16(ebene16.data() + 3 * 12 + 2, 12, tiefe), einfach) << "Runde " << runde;
    }
}

TEST(Av1PostFilterTest, PairedDirectionSearchEqualsTheSearchOfEachBlock) {
    // Two blocks side by side with stripes of their own slopes, or the largest sums (samples
    // only at the ends of the range), at every depth: each half as the one-block search finds it.
    std::mt19937 zufall(11);
    std::array<int, 8> gewonnen{};
    for (int runde = 0; runde < 900; ++runde) {
        const int tiefe = std::array{8, 10, 12}[static_cast<std::size_t>(runde % 3)], hoechst = (1 << tiefe) - 1;
        // Every fourth round uses the extremes. As 4 and 3 share no factor, these rounds meet all
        // three depths.
        const bool extrem = runde % 4 == 3;
        std::array<int, 4> neigung{};
        for (auto& n : neigung) n = static_cast<int>(zufall() % 9) - 4;
        constexpr int Breite = 20;
        std::vector<std::int16_t> ebene(Breite * 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < Breite; ++x) {
                // The slopes change at column 10, exactly where the second block begins: the
                // blocks cover columns 2 to 9 and 10 to 17. Neighbouring stripes of the other
                // block would therefore disturb a search that mixes the two halves.
                const int a = neigung[x < 10 ? 0 : 2], b = neigung[x < 10 ? 1 : 3];
                const bool hell = ((a * x + b * y) & 4) != 0;
                const int v = extrem ? (hell ? hoechst : 0)
                                     : std::clamp((hell ? hoechst * 3 / 4 : hoechst / 4) + static_cast<int>(zufall() % 64) - 32, 0, hoechst);
                ebene[static_cast<std::size_t>(y * Breite + x)] = static_cast<std::int16_t>(v);
            }
        // One row down and two columns in, so the 8 rows of both blocks have a border row above
        // and below them.
        const std::int16_t* block = ebene.data() + Breite + 2;
        const auto paar = Av1Cdef::Richtungssuche16Paar(block, Breite, tiefe);
        ASSERT_EQ(paar[0], Av1Cdef::Richtungssuche16(block, Breite, tiefe)) << "Runde " << runde;
        ASSERT_EQ(paar[1], Av1Cdef::Richtungssuche16(block + 8, Breite, tiefe)) << "Runde " << runde;
        // The wins are counted for the second block, the half that a one-block search would not
        // have covered.
        ++gewonnen[static_cast<std::size_t>(paar[1].Direction)];
    }
    for (int d = 0; d < 8; ++d) EXPECT_GT(gewonnen[static_cast<std::size_t>(d)], 0) << "Richtung " << d;
}

// Masken4 looks at four neighbouring lines of an edge at once. Each of its four results must equal
// what Masken finds for that line alone.
TEST(Av1PostFilterTest, FourLineMasksEqualTheMasksOfEachLine) {
    // Samples near one level with small steps put every mask on and off; both edge directions,
    // every filter size of both plane kinds and all depths.
    std::mt19937 zufall(3);
    struct Fall {
        int Groesse, Ebene;
    };
    const std::array<Fall, 5> faelle{{{4, 0}, {8, 0}, {16, 0}, {4, 1}, {8, 1}}};
    std::array<int, 4> gesetzt{};
    for (int runde = 0; runde < 3000; ++runde) {
        const Fall f = faelle[static_cast<std::size_t>(runde % 5)];
        // The depth changes after each full turn through the five cases, so 15 rounds meet all
        // combinations of the two.
        const int tiefe = std::array{8, 10, 12}[static_cast<std::size_t>(runde / 5 % 3)], shift = tiefe - 8;
        const int laenge = Av1Deblocking::Filterlaenge(f.Groesse, f.Ebene);
        const Av1Filterstaerke s = Av1Deblocking::Staerke(static_cast<int>(zufall() % 64), static_cast<int>(zufall() % 8));
        const int streuung = static_cast<int>(zufall() % 4) + 1;
        std::vector<Av1Probe> ebene(24 * 24);
        // The spread controls which masks come on. At 1 the nine levels from 508 to 516 shrink to
        // the three from 127 to 129, which favours the flat masks. At 4 they keep their full
        // distance.
        for (auto& v : ebene) v = ((512 + static_cast<int>(zufall() % 9) - 4) * streuung / 4 + static_cast<int>(zufall() % 3)) << shift;
        for (const bool senkrecht : {true, false}) {
            // A vertical edge at x 8 across rows 4..7, or a horizontal one at y 8 along x 4..7.
            const Av1Probe* e = ebene.data() + (senkrecht ? 4 * 24 + 8 : 8 * 24 + 4);
            // step crosses the edge, weiter runs along it to the next line. For a vertical edge
            // that is 1 and 24, for a horizontal one the reverse.
            const std::ptrdiff_t step = senkrecht ? 1 : 24, weiter = senkrecht ? 24 : 1;
            std::array<Av1Filtermasken, 4> vier{};
            Av1Deblocking::Masken4(e, step, weiter, f.Groesse, laenge, s, tiefe, vier.data());
            for (std::size_t i = 0; i < 4; ++i) {
                const Av1Filtermasken m =
                    Av1Deblocking::Masken(e + static_cast<std::ptrdiff_t>(i) * weiter, step, f.Groesse, laenge, s, tiefe);
                ASSERT_EQ(vier[i], m) << "Runde " << runde << " Linie " << i;
                // The counters add up how often each mask was set, in the order that the final
                // check reports them.
                gesetzt[0] += m.HevMask, gesetzt[1] += m.FilterMask, gesetzt[2] += m.FlatMask, gesetzt[3] += m.FlatMask2;
            }
        }
    }
    for (int k = 0; k < 4; ++k) EXPECT_GT(gesetzt[static_cast<std::size_t>(k)], 0) << "Maske " << k;
}

TEST(Av1InverseTransformTest, CoefficientsInATopLeftCornerGiveThePlainResultInADirtyBuffer) {
    // Blocks coded in their top-left corner only run the steps the nonzero rows and columns
    // reach; every size and kind, corners of every extent, into a span full of stale values.
    std::mt19937 zufall(71);
    for (int g = 0; g <= static_cast<int>(Av1TransformSize::TX_64X16); ++g)
        for (int art = 0; art < 16; ++art)
            for (int runde = 0; runde < 6; ++runde) {
                const auto groesse = static_cast<Av1TransformSize>(g);
                const auto typ = static_cast<Av1TransformType>(art);
                const int w = 1 << tabellen::TxWidthLog2[static_cast<std::size_t>(g)];
                const int h = 1 << tabellen::TxHeightLog2[static_cast<std::size_t>(g)];
                // The corner ends at 32 even on a 64-point side, as no coefficient is coded beyond
                // that.
                const int bw = 1 + static_cast<int>(zufall() % static_cast<unsigned>(std::min(w, 32)));
                const int bh = 1 + static_cast<int>(zufall() % static_cast<unsigned>(std::min(h, 32)));
                const int tiefe = runde % 2 == 0 ? 8 : 10;
                const std::int32_t grenze = std::int32_t{1} << (tiefe + 7);
                std::vector<std::int32_t> c(static_cast<std::size_t>(w * h), 0);
                for (int i = 0; i < bh; ++i)
                    for (int j = 0; j < bw; ++j)
                        if (zufall() % 3 != 0)
                            c[static_cast<std::size_t>(i * w + j)] = static_cast<std::int32_t>(zufall() % static_cast<std::uint32_t>(2 * grenze)) - grenze;
                // The corner's last row and column hold a coefficient, so the extent is exact.
                c[static_cast<std::size_t>((bh - 1) * w)] = grenze - 1;
                // In a 1 x 1 corner both writes hit entry 0, and this second one wins. The value
                // is not zero in either case, so the extent still holds.
                c[static_cast<std::size_t>(bw - 1)] = -grenze;
                // The buffer is five entries longer than the block and filled with 12345. Stale
                // entries inside the block must be overwritten, and the last entry must survive.
                std::vector<std::int32_t> ziel(static_cast<std::size_t>(w * h) + 5, 12345);
                Av1InverseTransform::Inverse2DIn32(c, groesse, typ, tiefe, false, std::span<std::int32_t>(ziel));
                const std::vector<std::int64_t> breit(c.begin(), c.end());
                const auto einfach = Av1InverseTransform::Inverse2DEinfach(breit, groesse, typ, tiefe, false);
                ASSERT_EQ(std::vector<std::int64_t>(ziel.begin(), ziel.begin() + w * h), einfach)
                    << "Groesse " << g << ", Art " << art << ", Ecke " << bw << "x" << bh;
                EXPECT_EQ(ziel.back(), 12345);
                // The 64-bit entry point is held to the same reference with the same corner, so a
                // shortcut for empty rows and columns is covered there as well.
                ASSERT_EQ(Av1InverseTransform::Inverse2D(breit, groesse, typ, tiefe, false), einfach) << "64 Bit, Groesse " << g;
            }
}

TEST(Av1IntraPredictionTest, PredictionIntoAReusedBufferOrAPlaneWritesTheWholeBlockOnly) {
    std::mt19937 zufall(5);
    std::vector<std::int32_t> oben(128), links(128);
    for (auto* kante : {&oben, &links})
        for (auto& v : *kante) v = static_cast<std::int32_t>(zufall() % 256);
    // The block at (3, 2) of a plane three columns wider than it: every row lands at its stride,
    // and nothing around the block is touched.
    const auto inEbene = [](int w, int h, const auto& sage) {
        // Six extra columns make three on each side of the block, and the four extra rows below
        // make two above and two beneath it.
        const int stride = w + 6;
        std::vector<Av1Probe> ebene(static_cast<std::size_t>(stride * (h + 4)), 999);
        sage(ebene.data() + 2 * stride + 3, stride);
        std::vector<Av1Probe> block;
        for (int i = 0; i < h + 4; ++i)
            for (int j = 0; j < stride; ++j) {
                const Av1Probe v = ebene[static_cast<std::size_t>(i * stride + j)];
                // The block's samples are gathered row by row without the gaps, which makes them
                // comparable with a result that has no stride. All others must still hold 999.
                if (i >= 2 && i < h + 2 && j >= 3 && j < w + 3) block.push_back(v);
                else EXPECT_EQ(v, 999) << "neben dem Block bei (" << j << ", " << i << ")";
            }
        return block;
    };
    // The shapes mix squares with tall and wide blocks, so that a swapped width and height does
    // not go unnoticed.
    for (const auto& [w, h] : {std::pair{4, 4}, std::pair{8, 32}, std::pair{64, 16}, std::pair{32, 32}, std::pair{16, 4}})
        for (int mode = 0; mode <= 12; ++mode)
            for (const int winkel : {-3, 0, 2}) {
                const bool glatt = mode % 2 == 0;
                std::vector<Av1Probe> puffer(64 * 64 + 3, 777);
                // PredictInto packs the block at the front of a larger buffer. The first entry
                // behind it has to keep its 777.
                Av1IntraPrediction::PredictInto(mode, w, h, oben, links, 99, true, true, 8, winkel, true, glatt, 0, 0, puffer);
                const auto frisch = Av1IntraPrediction::Predict(mode, w, h, oben, links, 99, true, true, 8, winkel, true, glatt, 0, 0);
                ASSERT_EQ(std::vector<Av1Probe>(puffer.begin(), puffer.begin() + w * h), frisch) << w << "x" << h << ", Modus " << mode;
                EXPECT_EQ(puffer[static_cast<std::size_t>(w * h)], 777);
                ASSERT_EQ(inEbene(w, h,
                                  [&](Av1Probe* z, std::ptrdiff_t s) {
                                      Av1IntraPrediction::PredictTo(mode, w, h, oben, links, 99, true, true, 8, winkel, true,
                                                                    glatt, 0, 0, z, s);
                                  }),
                          frisch)
                    << "in der Ebene, " << w << "x" << h << ", Modus " << mode << ", Winkel " << winkel;
                // Filter intra refuses sides above 32, which leaves out the 64 x 16 shape. It
                // takes no angle, so one of the three angles is enough.
                if (w <= 32 && h >= 2 && winkel == 0) {
                    std::vector<Av1Probe> filter(64 * 64, 777);
                    Av1IntraPrediction::PredictFilterIntraInto(mode % 5, w, h, oben, links, 99, 8, filter);
                    const auto filterFrisch = Av1IntraPrediction::PredictFilterIntra(mode % 5, w, h, oben, links, 99, 8);
                    ASSERT_EQ(std::vector<Av1Probe>(filter.begin(), filter.begin() + w * h), filterFrisch);
                    ASSERT_EQ(inEbene(w, h,
                                      [&](Av1Probe* z, std::ptrdiff_t s) {
                                          Av1IntraPrediction::PredictFilterIntraTo(mode % 5, w, h, oben, links, 99, 8, z, s);
                                      }),
                              filterFrisch);
                }
            }
}

// AddInverse2D32 transforms and adds to the picture in one step. The expected picture comes from
// the plain transform, followed by an addition and a clamp for each sample.
TEST(Av1InverseTransformTest, ResidualAddedInPlaceEqualsThePlainPathPlusClamp) {
    // Every size and kind, boxes of every extent (1 x 1 too, the flat DCT block) in a buffer
    // whose entries outside the box hold stale values far outside the range, added onto samples
    // near both ends of the bit depth in a wider plane.
    std::mt19937 zufall(97);
    for (int g = 0; g <= static_cast<int>(Av1TransformSize::TX_64X16); ++g)
        for (int art = 0; art < 16; ++art)
            for (int runde = 0; runde < 6; ++runde) {
                const auto groesse = static_cast<Av1TransformSize>(g);
                const auto typ = static_cast<Av1TransformType>(art);
                const int w = 1 << tabellen::TxWidthLog2[static_cast<std::size_t>(g)];
                const int h = 1 << tabellen::TxHeightLog2[static_cast<std::size_t>(g)];
                const int bw = runde == 0 ? 1 : 1 + static_cast<int>(zufall() % static_cast<unsigned>(std::min(w, 32)));
                const int bh = runde == 0 ? 1 : 1 + static_cast<int>(zufall() % static_cast<unsigned>(std::min(h, 32)));
                const int tiefe = runde % 2 == 0 ? 8 : 10;
                const std::int32_t grenze = std::int32_t{1} << (tiefe + 7);
                // c holds zeros outside the box and feeds the reference, schmutzig holds 1 << 30
                // there. A read outside the box would meet a value far beyond the permitted range.
                std::vector<std::int32_t> c(static_cast<std::size_t>(w * h), 0), schmutzig(c.size(), 1 << 30);
                for (int i = 0; i < bh; ++i)
                    for (int j = 0; j < bw; ++j) {
                        const bool extrem = runde == 5;
                        const std::int32_t v = extrem ? (zufall() % 2 ? grenze - 1 : -grenze)
                                                      : static_cast<std::int32_t>(zufall() % static_cast<std::uint32_t>(2 * grenze)) - grenze;
                        // A zero inside the box is a real coefficient and has to replace the stale
                        // value. Only what lies outside the box may stay dirty.
                        if (extrem || zufall() % 3 != 0) c[static_cast<std::size_t>(i * w + j)] = schmutzig[static_cast<std::size_t>(i * w + j)] = v;
                        else schmutzig[static_cast<std::size_t>(i * w + j)] = 0;
                    }
                const int stride = w + 3, hoechst = (1 << tiefe) - 1;
                std::vector<Av1Probe> proben(static_cast<std::size_t>(stride * h));
                // Samples lie within 7 of either end of the range, so even small residuals push
                // many of them into the clamp.
                for (auto& s : proben) s = static_cast<Av1Probe>(zufall() % 2 ? static_cast<int>(zufall() % 8) : hoechst - static_cast<int>(zufall() % 8));
                std::vector<Av1Probe> erwartet = proben;
                const auto rest = Av1InverseTransform::Inverse2DEinfach(std::vector<std::int64_t>(c.begin(), c.end()), groesse, typ, tiefe, false);
                for (int i = 0; i < h; ++i)
                    for (int j = 0; j < w; ++j) {
                        auto& e = erwartet[static_cast<std::size_t>(i * stride + j)];
                        // The sum is formed and clamped in 64 bits and narrowed afterwards.
                        // Narrowing first could wrap a negative sum into a large sample.
                        e = static_cast<Av1Probe>(std::clamp<std::int64_t>(e + rest[static_cast<std::size_t>(i * w + j)], 0, hoechst));
                    }
                ASSERT_TRUE(Av1InverseTransform::AddInverse2D32(schmutzig, bh, bw, groesse, typ, tiefe, proben.data(), stride));
                ASSERT_EQ(proben, erwartet) << "Groesse " << g << ", Art " << art << ", Kasten " << bw << "x" << bh;
            }
    // 12 bits and inputs beyond the dequantiser's range are left to the other path, unwritten.
    std::vector<std::int32_t> c(16, 0);
    std::vector<Av1Probe> proben(16, 3);
    // 1 << 15 = 32768 is one more than the largest 8-bit coefficient, 32767.
    c[0] = 1 << 15;
    EXPECT_FALSE(Av1InverseTransform::AddInverse2D32(c, 1, 1, Av1TransformSize::TX_4X4, Av1TransformType::DCT_DCT, 8, proben.data(), 4));
    // 5 is well inside the range, so the refusal now rests on the 12-bit depth.
    c[0] = 5;
    EXPECT_FALSE(Av1InverseTransform::AddInverse2D32(c, 1, 1, Av1TransformSize::TX_4X4, Av1TransformType::DCT_DCT, 12, proben.data(), 4));
    EXPECT_EQ(proben, std::vector<Av1Probe>(16, 3));
    // A box of 5 rows does not fit a block of 4. This is a mistake by the caller and throws, while
    // input that the function merely does not take gives false.
    EXPECT_THROW(Av1InverseTransform::AddInverse2D32(c, 5, 1, Av1TransformSize::TX_4X4, Av1TransformType::DCT_DCT, 8, proben.data(), 4),
                 pf::ArgumentFehler);
}

TEST(Av1InverseTransformTest, SixteenBitLanesAddTheResidualOfTheThirtyTwoBitPath) {
    // Coefficients as a coder makes them (forward transforms of residuals within +-255, coarsely
    // quantised in some rounds, coded in a top-left corner), every size and kind the 16-bit lanes
    // take, the flipped ones with their unflipped coefficients, onto samples near both ends.
    std::mt19937 zufall(41);
    using TT = Av1TransformType;
    // Forward2D refuses flipped kinds, so the coefficients come from the unflipped partner:
    // FLIPADST_DCT has its ADST in the columns and becomes ADST_DCT. The inverse still runs with
    // the flipped kind, and the reference does too, so both flip the same way.
    const auto ungespiegelt = [](TT t) {
        const bool zeileAdst = Av1InverseTransform::RowIsAdst(t), spalteAdst = Av1InverseTransform::ColumnIsAdst(t);
        return zeileAdst ? (spalteAdst ? TT::ADST_ADST : TT::DCT_ADST) : (spalteAdst ? TT::ADST_DCT : TT::DCT_DCT);
    };
    int genommen = 0;
    for (int g = 0; g <= static_cast<int>(Av1TransformSize::TX_64X16); ++g)
        for (const TT typ : {TT::DCT_DCT, TT::ADST_DCT, TT::DCT_ADST, TT::ADST_ADST, TT::FLIPADST_DCT, TT::DCT_FLIPADST,
                             TT::FLIPADST_FLIPADST, TT::ADST_FLIPADST})
            for (int runde = 0; runde < 4; ++runde) {
                const auto groesse = static_cast<Av1TransformSize>(g);
                const int lw = tabellen::TxWidthLog2[static_cast<std::size_t>(g)], lh = tabellen::TxHeightLog2[static_cast<std::size_t>(g)];
                const int w = 1 << lw, h = 1 << lh;
                const bool zeileAdst = Av1InverseTransform::RowIsAdst(typ), spalteAdst = Av1InverseTransform::ColumnIsAdst(typ);
                // The ADST has 4, 8 and 16 points; 4 wide blocks and the 4-point ADST down stay in 32 bits.
                if ((zeileAdst && w > 16) || (spalteAdst && h > 16)) continue;
                // An 8 x 4 block with the DCT down the columns is taken. The same block with the
                // ADST there is not, and neither is a 4 x 8 block.
                const bool nimmt = w >= 8 && !(spalteAdst && h == 4);
                std::vector<std::int32_t> rest(static_cast<std::size_t>(w * h));
                // Even rounds use a ramp that rises with each sample, odd rounds one that rises
                // every eight, which gives flat patches under the noise.
                const int glatt = runde % 2 == 0 ? 1 : 8;
                for (int i = 0; i < h; ++i)
                    for (int j = 0; j < w; ++j)
                        rest[static_cast<std::size_t>(i * w + j)] =
                            std::clamp(static_cast<int>(zufall() % 511) - 255 + (i / glatt + j / glatt) * 9 - 40, -255, 255);
                const auto k = Av1ForwardTransform::Forward2D(rest, groesse, ungespiegelt(typ));
                const int bw = std::min(w, 32), bh = std::min(h, 32);
                // The last two rounds quantise with a step of 37: a coefficient of 100 becomes
                // lround(2.70) * 37 = 111. Many small ones turn to 0, as in a coarsely coded
                // stream.
                const int schritt = runde >= 2 ? 37 : 1;
                const int ecke = 1 + static_cast<int>(zufall() % static_cast<unsigned>(std::max(bw, bh)));
                std::vector<std::int32_t> c(static_cast<std::size_t>(w * h), 0), schmutzig(c.size(), 1 << 30);
                int zeilen = 0, spalten = 0;
                for (int i = 0; i < bh; ++i)
                    for (int j = 0; j < bw; ++j) {
                        if (runde == 3 && (i >= ecke || j >= ecke)) continue;
                        // The forward result is packed at the coded width bw, the inverse expects
                        // the full width w. For a 64 wide block these are 32 and 64.
                        const auto v = static_cast<std::int32_t>(std::lround(k[static_cast<std::size_t>(i * bw + j)] / schritt)) * schritt;
                        c[static_cast<std::size_t>(i * w + j)] = schmutzig[static_cast<std::size_t>(i * w + j)] = v;
                        // The extent counts visited positions, even those whose value is 0. In
                        // rounds 0 to 2 it is the whole coded part, in round 3 the corner cut to
                        // the block.
                        zeilen = std::max(zeilen, i + 1);
                        spalten = std::max(spalten, j + 1);
                    }
                const int stride = w + 5;
                std::vector<Av1Probe> proben(static_cast<std::size_t>(stride * h));
                for (auto& p : proben) p = static_cast<Av1Probe>(zufall() % 2 ? zufall() % 16 : 255 - zufall() % 16);
                std::vector<Av1Probe> erwartet = proben;
                const auto einfach = Av1InverseTransform::Inverse2DEinfach(std::vector<std::int64_t>(c.begin(), c.end()), groesse, typ, 8, false);
                for (int i = 0; i < h; ++i)
                    for (int j = 0; j < w; ++j) {
                        auto& e = erwartet[static_cast<std::size_t>(i * stride + j)];
                        e = static_cast<Av1Probe>(std::clamp<std::int64_t>(e + einfach[static_cast<std::size_t>(i * w + j)], 0, 255));
                    }
                const bool genutzt = Av1InverseTransform::AddInverse2D16(schmutzig, zeilen, spalten, groesse, typ, 8, proben.data(), stride);
                // Not just the result but the choice of shapes is fixed here. If the 16-bit lanes
                // learn a new shape, or drop one, nimmt has to follow.
                ASSERT_EQ(genutzt, nimmt) << "Groesse " << g << ", Art " << static_cast<int>(typ);
                if (!genutzt) continue;
                ++genommen;
                ASSERT_EQ(proben, erwartet) << "Groesse " << g << ", Art " << static_cast<int>(typ) << ", Runde " << runde;
            }
    // The count shows that the comparison above really ran and that the shapes were not all passed
    // over.
    EXPECT_GT(genommen, 100);

    // Out of a conforming stream's range: an 8 x 4 block whose rows saturate and whose column
    // rotations then leave 16 bits is finished in 32-bit lanes; a 16 x 16 block whose row
    // rotations do is refused, its samples untouched. 10 bits are not taken.
    std::vector<std::int32_t> c(8 * 4, 0);
    // The first two coefficients of all four rows take the largest 8-bit value, so their sum in
    // the row pass goes past 16 bits.
    for (int i = 0; i < 4; ++i) c[static_cast<std::size_t>(i * 8)] = c[static_cast<std::size_t>(i * 8 + 1)] = 32767;
    std::vector<Av1Probe> proben(8 * 4, 100), erwartet = proben;
    const auto einfach = Av1InverseTransform::Inverse2DEinfach(std::vector<std::int64_t>(c.begin(), c.end()), Av1TransformSize::TX_8X4,
                                                               TT::DCT_DCT, 8, false);
    for (std::size_t i = 0; i < erwartet.size(); ++i) erwartet[i] = static_cast<Av1Probe>(std::clamp<std::int64_t>(100 + einfach[i], 0, 255));
    // The result must still be true and exact although 16 bits do not suffice: the block is
    // completed, not handed back to the caller.
    ASSERT_TRUE(Av1InverseTransform::AddInverse2D16(c, 4, 2, Av1TransformSize::TX_8X4, TT::DCT_DCT, 8, proben.data(), 8));
    EXPECT_EQ(proben, erwartet);
    std::vector<std::int32_t> voll(16 * 16, 32767);
    std::vector<Av1Probe> unberuehrt(16 * 16, 7);
    // A refusal leaves the samples as they were, so a caller can run another path on the same
    // plane without restoring it.
    EXPECT_FALSE(Av1InverseTransform::AddInverse2D16(voll, 16, 16, Av1TransformSize::TX_16X16, TT::DCT_DCT, 8, unberuehrt.data(), 16));
    EXPECT_EQ(unberuehrt, std::vector<Av1Probe>(16 * 16, 7));
    voll.assign(16 * 16, 3);
    // With every coefficient set to 3 the range is no obstacle, which leaves the depth of 10 bits
    // as the reason.
    EXPECT_FALSE(Av1InverseTransform::AddInverse2D16(voll, 16, 16, Av1TransformSize::TX_16X16, TT::DCT_DCT, 10, unberuehrt.data(), 16));
    // An entry beyond the dequantiser's range, in the last row and column read, is refused by both.
    voll[static_cast<std::size_t>(10 * 16 + 12)] = 1 << 15;
    // 11 rows and 13 columns end exactly at row 10, column 12, where the excessive value sits. A
    // range check that stopped one row or column early would miss it.
    EXPECT_FALSE(Av1InverseTransform::AddInverse2D16(voll, 11, 13, Av1TransformSize::TX_16X16, TT::DCT_DCT, 8, unberuehrt.data(), 16));
    EXPECT_FALSE(Av1InverseTransform::AddInverse2D32(voll, 11, 13, Av1TransformSize::TX_16X16, TT::DCT_DCT, 8, unberuehrt.data(), 16));
    EXPECT_EQ(unberuehrt, std::vector<Av1Probe>(16 * 16, 7));
}

TEST(Av1DequantizationTest, BoxDequantisationFillsTheCodedCornerAsTheFullOne) {
    // The box reaches the furthest coded row and column (a zero level there included) and holds
    // what the full dequantiser writes; outside it the stale entries stay.
    std::mt19937 zufall(13);
    using TS = Av1TransformSize;
    for (const TS groesse : {TS::TX_4X4, TS::TX_16X8, TS::TX_8X32, TS::TX_64X64})
        for (const int eobAnteil : {0, 1, 10, 100}) {
            const int w = 1 << tabellen::TxWidthLog2[static_cast<std::size_t>(groesse)];
            const int h = 1 << tabellen::TxHeightLog2[static_cast<std::size_t>(groesse)];
            const int b = std::min(w, 32), n = b * std::min(h, 32);
            const auto& scan = Av1ScanOrder::Cached(groesse, Av1TransformType::DCT_DCT);
            const int eob = eobAnteil == 0 ? 1 : std::max(1, n * eobAnteil / 100);
            std::vector<std::int32_t> q(static_cast<std::size_t>(n), 0);
            // The loop stops one before eob, so the furthest scan position keeps the level 0 and
            // the box cannot be derived from nonzero levels alone.
            for (int k = 0; k + 1 < eob; ++k)
                if (zufall() % 3 != 0) q[static_cast<std::size_t>(scan[static_cast<std::size_t>(k)])] = static_cast<std::int32_t>(zufall() % 2000001) - 1000000;
            // Levels up to 2^20 take products past 32 bits, masked to 24 and clamped.
            const int tiefe = eobAnteil % 20 == 0 ? 10 : 8;
            // Both targets start with 7 everywhere, so an entry that still holds 7 outside the box
            // shows that it was not touched.
            std::vector<std::int32_t> voll(static_cast<std::size_t>(w * h), 7), kasten(voll.size(), 7);
            Av1Dequantization::DequantizeScanInto(q, scan, eob, w, h, 37, 201, tiefe, voll);
            const auto box = Av1Dequantization::DequantizeScanBoxInto(q, scan, eob, w, h, 37, 201, tiefe, kasten);
            int zeilen = 0, spalten = 0;
            for (int k = 0; k < eob; ++k) {
                // Scan positions count in the coded width b, not in w. With b = 8, position 17 is
                // row 2, column 1, and needs at least 3 rows and 2 columns.
                zeilen = std::max(zeilen, scan[static_cast<std::size_t>(k)] / b + 1);
                spalten = std::max(spalten, scan[static_cast<std::size_t>(k)] % b + 1);
            }
            EXPECT_EQ(box.Rows, zeilen);
            EXPECT_EQ(box.Cols, spalten);
            // The check runs over the full block, including the part beyond 32 in large sizes,
            // where the stale value must remain.
            for (int i = 0; i < h; ++i)
                for (int j = 0; j < w; ++j) {
                    const auto k = static_cast<std::size_t>(i * w + j);
                    ASSERT_EQ(kasten[k], i < box.Rows && j < box.Cols ? voll[k] : 7) << w << "x" << h << ", eob " << eob << ", " << i << "/" << j;
                }
        }
    // A scan position past the block is refused before anything is written.
    std::vector<std::int32_t> q(16, 1), aus(16, 7);
    // The first scan position, 0, is valid, the second, 16, lies just past the 16 entries.
    // Checking each position as it is written would already have changed entry 0.
    EXPECT_THROW(Av1Dequantization::DequantizeScanBoxInto(q, std::vector<std::int32_t>{0, 16}, 2, 4, 4, 0, 0, 8, aus), pf::BereichsFehler);
    EXPECT_EQ(aus, std::vector<std::int32_t>(16, 7));
}

TEST(Av1IntraPredictionTest, VectorisedSmoothEqualsThePlainOne) {
    // Every smooth mode and block shape on random edges at 12 bits, into a dirty buffer.
    std::mt19937 zufall(41);
    // The edge vectors carry this many entries in addition to twice the width plus height.
    constexpr int O = Av1IntraPrediction::EdgeOffset;
    // The three modes run on all 25 shapes with sides from 4 to 64, so each vector width meets
    // each row count.
    for (const int mode : {9, 10, 11})
        for (int lw = 2; lw <= 6; ++lw)
            for (int lh = 2; lh <= 6; ++lh) {
                const int w = 1 << lw, h = 1 << lh;
                std::vector<std::int32_t> oben(static_cast<std::size_t>(O + 2 * (w + h))), links(oben.size());
                // Samples up to 4095 times weights up to 255 go well past 16 bits, so lanes that
                // are too narrow would show.
                for (auto& v : oben) v = static_cast<std::int32_t>(zufall() % 4096);
                for (auto& v : links) v = static_cast<std::int32_t>(zufall() % 4096);
                // The two buffers start with different values, so a sample that neither version
                // writes still fails the comparison.
                std::vector<Av1Probe> einfach(static_cast<std::size_t>(w * h), 1), schnell(einfach.size(), 2);
                Av1IntraPrediction::Smooth(mode, w, h, oben, links, einfach);
                Av1IntraPrediction::SmoothFast(mode, w, h, oben, links, schnell);
                ASSERT_EQ(schnell, einfach) << "Modus " << mode << ", " << w << "x" << h;
            }
}
