// Intra prediction, reference samples, scaling and transforms of the HEVC decoder.
#include <gtest/gtest.h>

#include <random>

#include "bilder/hevc/HevcDequant.h"
#include "bilder/hevc/HevcIntraMode.h"
#include "bilder/hevc/HevcIntraPrediction.h"
#include "bilder/hevc/HevcIntraReconstruction.h"
#include "bilder/hevc/HevcPictureDecoder.h"
#include "bilder/hevc/HevcReferenceSamples.h"
#include "bilder/hevc/HevcResidualKernel.h"
#include "bilder/hevc/HevcTransform.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"

using namespace orvane::bilder::hevc;
using orvane::attrappen::Meldung;
using orvane::plattform::ArgumentFehler;

TEST(HevcRekonstruktionTest, ButterflyGleichtMatrix) {
    // A fixed seed and plain modulo keep the blocks the same on every platform; the standard
    // distributions would not guarantee that.
    std::mt19937 zufall(5);
    for (int n : {4, 8, 16}) {
        for (int tiefe : {8, 10}) {
            for (int runde = 0; runde < 200; ++runde) {
                std::vector<std::int32_t> werte(static_cast<std::size_t>(n * n), 0);
                // Sparse and dense blocks, extreme values included.
                const int dichte = runde % 4 == 0 ? n * n : 1 + runde % 7;
                // Positions are drawn with repetition, so even n * n draws usually leave some
                // zeros. The other rounds set at most seven coefficients, which exercises any
                // shortcut for empty rows or columns.
                for (int i = 0; i < dichte; ++i) {
                    werte[zufall() % werte.size()] = static_cast<std::int32_t>(zufall() % 65536) - 32768;
                }
                ASSERT_EQ(HevcTransform::InverseFast(werte, n, false, tiefe), HevcTransform::Inverse(werte, n, false, tiefe)) << n;
            }
            // Values wider than 16 bits, which no scaling produces, still match the matrix product.
            std::vector<std::int32_t> breit(static_cast<std::size_t>(n * n), 0);
            // Cut to 16 bits, both 1 << 20 and -(1 << 19) would become 0, so a fast path working
            // on narrow lanes cannot pass by truncating its input.
            breit[0] = 1 << 20;
            breit[static_cast<std::size_t>(n + 1)] = -(1 << 19);
            EXPECT_EQ(HevcTransform::InverseFast(breit, n, false, tiefe), HevcTransform::Inverse(breit, n, false, tiefe)) << n;
        }
    }
    // The transform matrices end at 16, and the sine transform exists for 4x4 blocks only. Other
    // combinations must throw instead of picking a neighbouring matrix.
    EXPECT_EQ(Meldung<ArgumentFehler>([] { HevcTransform::Matrix(32, false); }),
              "Keine HEVC-Transformmatrix fuer Groesse 32 (DST=False).");
    EXPECT_EQ(Meldung<ArgumentFehler>([] { HevcTransform::Matrix(8, true); }),
              "Keine HEVC-Transformmatrix fuer Groesse 8 (DST=True).");
    // The expected text is split into two literals because a hex escape takes in every hex digit
    // that follows; joined, the 4 would become part of it.
    EXPECT_EQ(Meldung<ArgumentFehler>([] { HevcTransform::Inverse(std::vector<std::int32_t>(15), 4, false, 8); }),
              "Koeffizientenzahl 15 passt nicht zu 4\xC3\x97" "4.");
}

// The one-pass kernel against scaling, transform and sum one after another: every size and kind,
// both depths, sparse, DC-only and dense levels up to the 16-bit limits, QPs whose scaling
// saturates, and predictions at both ends of the range so that the clipping shows.
TEST(HevcRekonstruktionTest, RestKernGleichtEinzelschritten) {
    std::mt19937 zufall(11);
    struct Art {
        int N;
        bool Dst, Skip;
    };
    // The sine transform and transform skip appear only at size 4, the one size where this
    // decoder's tests use them.
    for (const Art art : {Art{4, true, false}, Art{4, false, false}, Art{4, false, true}, Art{8, false, false},
                          Art{16, false, false}}) {
        for (int tiefe : {8, 10}) {
            const int hoechst = (1 << tiefe) - 1;
            for (int runde = 0; runde < 300; ++runde) {
                const auto flaeche = static_cast<std::size_t>(art.N * art.N);
                std::vector<std::int32_t> stufen(flaeche, 0);
                // Every fifth round is dense, the one after it starts empty and gets just a DC
                // level below. The rest set runde % 7 levels, which is none in round 7, so a block
                // without any residual is covered too.
                const int dichte = runde % 5 == 0 ? art.N * art.N : runde % 5 == 1 ? 0 : runde % 7;
                for (int i = 0; i < dichte; ++i) {
                    // About one draw in eight spans the full 16-bit range and drives scaling into
                    // saturation; the others stay within -30 to 30, where rounding matters more.
                    const bool gross = zufall() % 8 == 0;
                    stufen[zufall() % flaeche] = gross ? static_cast<std::int32_t>(zufall() % 65536) - 32768
                                                       : static_cast<std::int32_t>(zufall() % 61) - 30;
                }
                if (runde % 5 == 1) stufen[0] = static_cast<std::int32_t>(zufall() % 201) - 100;  // DC only
                std::vector<std::int32_t> pred(flaeche);
                // Every third round uses only 0 and the highest sample value, so nearly any
                // residual there pushes some sums out of range.
                for (auto& p : pred) p = runde % 3 == 0 ? (zufall() % 2 ? hoechst : 0) : static_cast<std::int32_t>(zufall() % (hoechst + 1));
                // Each bit of depth above 8 adds six QPs: 0 to 51 at 8 bits, 0 to 63 at 10 bits.
                const int qp = static_cast<int>(zufall() % static_cast<unsigned>(52 + 6 * (tiefe - 8)));
                // The expected block is built step by step from the same levels. This chain uses
                // InverseFast, which ButterflyGleichtMatrix ties to the plain matrix product, so
                // if both tests fail, look at the butterfly first.
                const auto skaliert = HevcDequant::Dequantize(&stufen, art.N, qp, tiefe);
                const auto rest = art.Skip ? HevcTransform::InverseSkip(skaliert, art.N, tiefe)
                                           : HevcTransform::InverseFast(skaliert, art.N, art.Dst, tiefe);
                const auto erwartet = HevcIntraReconstruction::AddResidual(&pred, &rest, tiefe);
                // Into a wider plane whose samples around the block stay untouched.
                const int schritt = art.N + 3;
                // No sample can be -1, so a write into the three spare columns of a row shows up.
                // This matters for a kernel that stores whole vectors.
                std::vector<std::int32_t> ebene(static_cast<std::size_t>(schritt * art.N), -1);
                // The kernel takes the unscaled levels and does its own scaling; passing it
                // skaliert would scale twice.
                HevcResidualKernel::Reconstruct(pred.data(), stufen.data(), art.N, qp, art.Dst, tiefe, art.Skip, ebene.data(),
                                                schritt);
                for (int y = 0; y < art.N; ++y) {
                    // Copies the block out of the wider plane over the prediction. That is
                    // possible only because erwartet was computed from pred beforehand and the
                    // kernel has finished reading it.
                    std::copy_n(ebene.begin() + y * schritt, art.N, pred.begin() + y * art.N);
                    for (int x = art.N; x < schritt; ++x) ASSERT_EQ(ebene[static_cast<std::size_t>(y * schritt + x)], -1);
                }
                ASSERT_EQ(pred, erwartet) << art.N << " dst " << art.Dst << " skip " << art.Skip << " tiefe " << tiefe
                                          << " runde " << runde;
            }
        }
    }
}

TEST(HevcRekonstruktionTest, ChromaQpUndQpDelta) {
    EXPECT_EQ(HevcPictureDecoder::ChromaQp(40, 0, 1, 0), 36);
    EXPECT_EQ(HevcPictureDecoder::ChromaQp(51, 6, 1, 0), 51);
    EXPECT_EQ(HevcPictureDecoder::ChromaQp(29, 0, 1, 0), 29);
    EXPECT_EQ(HevcPictureDecoder::ChromaQp(40, 0, 2, 0), 40);
    EXPECT_EQ(HevcPictureDecoder::ChromaQp(-12, 0, 1, 12), -12);
    // The lower bound is minus the last argument, so -20 is raised to -12. The result does not yet
    // include that bit depth offset.
    EXPECT_EQ(HevcPictureDecoder::ChromaQp(-20, 0, 1, 12), -12);
    // The QP wraps around instead of clamping: 1 - 2 = -1 becomes 51 when the range is 0 to 51,
    // but stays -1 when the offset 12 extends the range down to -12.
    EXPECT_EQ(HevcPictureDecoder::QpAusDelta(1, -2, 0), 51);
    EXPECT_EQ(HevcPictureDecoder::QpAusDelta(1, -2, 12), -1);
    EXPECT_EQ(HevcPictureDecoder::QpAusDelta(30, 5, 0), 35);
    // A delta far outside any range stays a QP.
    const int qp = HevcPictureDecoder::QpAusDelta(0, -70000, 0);
    EXPECT_TRUE(qp >= 0 && qp <= 51) << qp;
}

TEST(HevcRekonstruktionTest, IntraModusAbleitung) {
    // Chroma choice 1 means vertical, mode 26. When luma already uses 26 the choice would be
    // redundant, so it turns into 34; with luma 10 it stays 26. Choice 4 takes over the luma mode.
    EXPECT_EQ(HevcIntraMode::DeriveChroma(1, 26), 34);
    EXPECT_EQ(HevcIntraMode::MapChroma422(34), 31);
    EXPECT_EQ(HevcIntraMode::DeriveChroma(1, 10), 26);
    EXPECT_EQ(HevcIntraMode::DeriveChroma(4, 7), 7);
    EXPECT_EQ(HevcIntraMode::BuildCandidateList(1, 1), (std::array<int, 3>{0, 1, 26}));
    // Two equal angular neighbours give that mode and the two next to it, wrapping within 2 to 34:
    // below 2 comes 33, and above 34 comes 3.
    EXPECT_EQ(HevcIntraMode::BuildCandidateList(2, 2), (std::array<int, 3>{2, 33, 3}));
    EXPECT_EQ(HevcIntraMode::BuildCandidateList(34, 34), (std::array<int, 3>{34, 33, 3}));
    // For two different neighbours the third candidate is the first of planar, DC and vertical not
    // yet in the list, so 0 and 26 bring in 1.
    EXPECT_EQ(HevcIntraMode::BuildCandidateList(0, 26), (std::array<int, 3>{0, 26, 1}));
    EXPECT_EQ(HevcIntraMode::BuildCandidateList(1, 0), (std::array<int, 3>{1, 0, 26}));
    EXPECT_EQ(HevcIntraMode::BuildCandidateList(10, 26), (std::array<int, 3>{10, 26, 0}));
    // rem 0 with candidates {0, 1, 26} is mode 2; rem 23 is 25, rem 24 skips 26 to 27.
    EXPECT_EQ(HevcIntraMode::DeriveLuma({0, 1, 26}, false, 0, 0), 2);
    EXPECT_EQ(HevcIntraMode::DeriveLuma({26, 1, 0}, false, 0, 23), 25);
    // The candidates come unsorted on purpose. In ascending order 24 grows to 25, 26 and then 27;
    // compared in the given order it would miss the step over 26 and end there.
    EXPECT_EQ(HevcIntraMode::DeriveLuma({26, 1, 0}, false, 0, 24), 27);
    // With the flag set, the index picks the candidate directly and the remainder is ignored.
    EXPECT_EQ(HevcIntraMode::DeriveLuma({26, 1, 0}, true, 2, 0), 0);
}

TEST(HevcRekonstruktionTest, FilterEntscheidungNachGroesse) {
    auto gefiltert = [](int n) {
        std::vector<int> modi;
        for (int m = 0; m <= 34; ++m)
            if (HevcPictureDecoder::ReferenceFilterFlag(m, n)) modi.push_back(m);
        return modi;
    };
    EXPECT_EQ(gefiltert(4), std::vector<int>{});
    // An angular mode is filtered when its distance to both 10 and 26 exceeds a limit that shrinks
    // with block size. At size 8 only the diagonals 2, 18 and 34, each 8 away, pass, together with
    // planar.
    EXPECT_EQ(gefiltert(8), (std::vector<int>{0, 2, 18, 34}));
    // At 16 the limit is 1, so 9 to 11 and 25 to 27 drop out besides DC; at 32 it is 0 and only
    // the exact horizontal and vertical modes do.
    std::vector<int> ohne16;
    for (int m = 0; m <= 34; ++m)
        if (m != 1 && !(m >= 9 && m <= 11) && !(m >= 25 && m <= 27)) ohne16.push_back(m);
    EXPECT_EQ(gefiltert(16), ohne16);
    std::vector<int> ohne32;
    for (int m = 0; m <= 34; ++m)
        if (m != 1 && m != 10 && m != 26) ohne32.push_back(m);
    EXPECT_EQ(gefiltert(32), ohne32);
}

TEST(HevcRekonstruktionTest, ReferenzenOhneNachbarnUndNurOben) {
    // The plane holds 77 while no sample is marked available, so a read that ignores the marks
    // cannot pass for the mid-grey 128 or 512.
    std::vector<std::int32_t> ebene(64 * 64, 77);
    std::vector<std::uint8_t> marken(64 * 64, 0);
    for (int tiefe : {8, 10}) {
        const auto r = HevcReferenceSamples::Build(ebene.data(), 64, 64, 0, 0, 8, marken.data(), true, true, tiefe);
        EXPECT_EQ(r.Corner, 1 << (tiefe - 1));
        // Constant references must give a constant block in every mode, which checks that the
        // weights of each predictor add up without rounding drift.
        for (int modus = 0; modus <= 34; ++modus) {
            const auto pred = HevcIntraPrediction::Predict(modus, 8, &r.Top, &r.Left, r.Corner, false, tiefe);
            EXPECT_EQ(pred, std::vector<std::int32_t>(64, 1 << (tiefe - 1))) << modus;
        }
    }
    // Only the row above (16..31 of row 15) is there: left and corner copy the first top sample.
    for (int x = 16; x < 32; ++x) {
        ebene[static_cast<std::size_t>(15 * 64 + x)] = x;
        marken[static_cast<std::size_t>(15 * 64 + x)] = 1;
    }
    // The top reference spans 2 * 8 = 16 samples, exactly the marked ones. Filtering is off, so
    // the substituted values can be compared directly.
    const auto r = HevcReferenceSamples::Build(ebene.data(), 64, 64, 16, 16, 8, marken.data(), false, false, 8);
    EXPECT_EQ(r.Corner, 16);
    EXPECT_EQ(r.Left, std::vector<std::int32_t>(16, 16));
    EXPECT_EQ(r.Top[0], 16);
    EXPECT_EQ(r.Top[15], 31);
}

TEST(HevcRekonstruktionTest, StarkeGlaettungBei32) {
    // A straight ramp on both sides passes the flatness test and becomes the bilinear line.
    std::vector<std::int32_t> linie(129);
    // One line holds all references: index 0 is the lowest left sample, 64 the corner, 128 the
    // last on top. Both arms rise from 100 to 108 in integer steps of eight samples, so the
    // smoothed line differs from the input.
    for (int i = 0; i <= 128; ++i) linie[static_cast<std::size_t>(i)] = 100 + (i > 64 ? (i - 64) / 8 : (64 - i) / 8);
    auto glatt = linie;
    ASSERT_TRUE(HevcReferenceSamples::SmoothStrong(glatt, 8));
    const int c = linie[64], t = linie[128], l = linie[0];
    // SmoothStrong works in place, so the expected values are computed from the untouched copy.
    // Only 63 samples per arm are interpolated; the corner and both ends are the supports and stay
    // as they are.
    for (int x = 0; x < 63; ++x) {
        EXPECT_EQ(glatt[static_cast<std::size_t>(65 + x)], ((63 - x) * c + (x + 1) * t + 32) >> 6);
        EXPECT_EQ(glatt[static_cast<std::size_t>(63 - x)], ((63 - x) * c + (x + 1) * l + 32) >> 6);
    }
    EXPECT_EQ(glatt[128], t);
    EXPECT_EQ(glatt[0], l);
    // A bend of 8 at top[31] (threshold 1 << 3 at 8 bits) keeps the ordinary filter.
    auto geknickt = linie;
    // Index 96 is top[31] and goes from 104 to 108. Then |100 + 108 - 2 * 108| = 8, which is no
    // longer below the threshold.
    geknickt[96] += 4;
    EXPECT_FALSE(HevcReferenceSamples::SmoothStrong(geknickt, 8));

    // Through Build: only a filtered 32x32 block with strong smoothing allowed takes it.
    std::vector<std::int32_t> ebene(96 * 96, 0);
    std::vector<std::uint8_t> marken(96 * 96, 1);
    for (int i = 0; i < 96; ++i) {
        ebene[static_cast<std::size_t>(31 * 96 + i)] = 100 + i / 4;  // row above
        ebene[static_cast<std::size_t>(i * 96 + 31)] = 100 + i / 4;  // column left
    }
    const auto stark = HevcReferenceSamples::Build(ebene.data(), 96, 96, 32, 32, 32, marken.data(), true, true, 8);
    const auto normal = HevcReferenceSamples::Build(ebene.data(), 96, 96, 32, 32, 32, marken.data(), true, false, 8);
    EXPECT_NE(stark.Top, normal.Top);
    // Corner and Top[63] can be taken from the smoothed result because strong smoothing leaves
    // them alone: (53 * 107 + 11 * 123 + 32) >> 6 = 110.
    EXPECT_EQ(stark.Top[10], ((63 - 10) * stark.Corner + 11 * stark.Top[63] + 32) >> 6);
}

TEST(HevcRekonstruktionTest, VorhersageRandfilterUndFehler) {
    std::vector<std::int32_t> top(64), left(64);
    for (int i = 0; i < 64; ++i) {
        top[static_cast<std::size_t>(i)] = 100 + i;
        left[static_cast<std::size_t>(i)] = 50 + 2 * i;
    }
    // Vertical: luma below 32 filters the first column, 32x32 and chroma copy the top row.
    const auto klein = HevcIntraPrediction::Predict(26, 8, &top, &left, 90, false, 8);
    // Index 8 is the first sample of the second row. Half the rise of the left column over the
    // corner is added to the top sample: 100 + ((52 - 90) >> 1) = 81.
    EXPECT_EQ(klein[8], std::clamp(100 + ((52 - 90) >> 1), 0, 255));
    for (bool chroma : {false, true}) {
        const int n = chroma ? 8 : 32;
        const auto p = HevcIntraPrediction::Predict(26, n, &top, &left, 90, chroma, 8);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) ASSERT_EQ(p[static_cast<std::size_t>(x + n * y)], top[static_cast<std::size_t>(x)]);
    }
    EXPECT_EQ(Meldung<ArgumentFehler>([&] { HevcIntraPrediction::Predict(35, 8, &top, &left, 0, false, 8); }),
              "Ungueltiger Intra-Modus 35.");
    EXPECT_EQ(Meldung<ArgumentFehler>([&] { HevcIntraPrediction::Predict(0, 12, &top, &left, 0, false, 8); }),
              "Ungueltige Blockgroesse 12.");
    // A 4x4 block needs 2 * 4 = 8 reference samples on each side, so seven is the longest length
    // that must fail.
    std::vector<std::int32_t> kurz(7);
    EXPECT_EQ(Meldung<ArgumentFehler>([&] { HevcIntraPrediction::Predict(0, 4, &kurz, &left, 0, false, 8); }),
              "Referenz-Samples zu kurz (Laenge < 2N).");
    const std::vector<std::int32_t> stufen(15);
    EXPECT_EQ(Meldung<ArgumentFehler>([&] {
                  HevcIntraReconstruction::ReconstructIntraBlock(0, 4, top, left, 0, &stufen, 30, true, false, 8, false);
              }),
              "coeffs muss 16 Eintraege haben.");
    EXPECT_EQ(Meldung<ArgumentFehler>([] { HevcDequant::Dequantize(nullptr, 4, 30, 8); }), "coeffs darf nicht null sein.");
}

TEST(HevcRekonstruktionTest, SkalierungUndTransformSkip) {
    std::vector<std::int32_t> stufen(16, 0);
    stufen[0] = 1;
    // qP 4: 16 * 64 = 1024, bdShift 8 + 2 - 5 = 5: (1024 + 16) >> 5 = 32.
    EXPECT_EQ(HevcDequant::Dequantize(&stufen, 4, 4, 8)[0], 32);
    // At QP 51 the product 30000 * 16 * 57 << 8 is about 7 * 10^9, too large for 32 bits. It has
    // to be formed in a wider type before it is clamped to 32767.
    stufen[0] = 30000;
    EXPECT_EQ(HevcDequant::Dequantize(&stufen, 4, 51, 8)[0], 32767);
    std::vector<std::int32_t> werte(16, 0);
    // The value sits away from the DC position because transform skip scales each coefficient
    // where it is; a real transform would spread it over the block.
    werte[5] = 100;
    // (100 << 7 + 2048) >> 12 = 3 at 8 bits.
    EXPECT_EQ(HevcTransform::InverseSkip(werte, 4, 8)[5], (12800 + 2048) >> 12);
}
