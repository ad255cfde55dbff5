// The CABAC engine, its contexts and the residual syntax read through it.
#include <gtest/gtest.h>

#include "HevcBits.h"
#include "bilder/hevc/HevcCabacDecoder.h"
#include "bilder/hevc/HevcContextModels.h"
#include "bilder/hevc/HevcResidualCoding.h"
#include "bilder/hevc/HevcScanOrder.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder::hevc;
using namespace orvane::bilder::test;
using orvane::plattform::Bytes;

TEST(HevcCabacTest, KontextInitialisierung) {
    struct Fall {
        int wert, qp, zustand, mps;
    };
    // 139 splits into slope 8 * 5 - 45 = -5 and offset 11 * 8 - 16 = 72. At QP 26 that gives (-130
    // >> 4) + 72 = 63, the highest value with Mps 0, hence state 0; at QP 0 it is 72, so state 8
    // with Mps 1. QPs of -5 and 70 are clipped to 0 and 51.
    const Fall faelle[] = {{139, 0, 8, 1}, {139, 26, 0, 0}, {139, 51, 7, 0}, {63, 0, 40, 1},
                           {154, 0, 0, 1}, {154, 40, 0, 1}, {139, -5, 8, 1}, {139, 70, 7, 0}};
    for (const auto& f : faelle) {
        const auto c = HevcCabacContext::Initialize(f.wert, f.qp);
        EXPECT_EQ(c.State, f.zustand) << f.wert << " bei " << f.qp;
        EXPECT_EQ(c.Mps, f.mps) << f.wert << " bei " << f.qp;
    }
}

TEST(HevcCabacTest, LeereDatenLiefernMpsUndNullen) {
    HevcCabacDecoder d(std::make_shared<const Bytes>());
    EXPECT_EQ(d.Offset(), 0u);
    // An offset of 0 always lies in the lower, more probable part of the interval. State 62 is the
    // top of the adaptive states, so twenty such bins leave it there.
    HevcCabacContext c{.State = 62, .Mps = 1};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(d.DecodeDecision(c), 1);
    EXPECT_EQ(c.State, 62);
    EXPECT_EQ(d.DecodeBypass(), 0);
    EXPECT_EQ(d.DecodeTerminate(), 0);
}

TEST(HevcCabacTest, KodierteBinsKommenZurueck) {
    // Mixed decisions, bypass bins and a terminating 1 round-trip through the encoder.
    HevcCabacEncoder e;
    HevcCabacContext ke = HevcCabacContext::Initialize(139, 30);
    const int bins[] = {1, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 0};
    for (int b : bins) {
        e.Decision(ke, b);
        // The bypass bin is the inverse of the decision, so a decoder that mixes up the two kinds
        // fails at once.
        e.Bypass(1 - b);
    }
    e.Terminate(1);
    HevcCabacDecoder d(std::make_shared<const Bytes>(e.Bytes()));
    // Contexts adapt on both sides, so the decoder has to start from the same init value and QP as
    // the encoder.
    HevcCabacContext kd = HevcCabacContext::Initialize(139, 30);
    for (int b : bins) {
        EXPECT_EQ(d.DecodeDecision(kd), b);
        EXPECT_EQ(d.DecodeBypass(), 1 - b);
    }
    EXPECT_EQ(d.DecodeTerminate(), 1);
}

TEST(HevcCabacTest, BypassBloeckeGleichenEinzelschritten) {
    // Any data: n bypass bins at once give the bins and the engine state of n single steps.
    Bytes daten(64);
    std::uint32_t zufall = 11;
    // The generator wraps modulo 2^32; its top byte is used because the low bits repeat after
    // short periods.
    for (auto& b : daten) b = static_cast<std::uint8_t>((zufall = zufall * 1664525u + 1013904223u) >> 24);
    for (int n = 0; n <= 8; ++n) {
        HevcCabacDecoder einzeln(std::make_shared<const Bytes>(daten));
        HevcCabacDecoder block(std::make_shared<const Bytes>(daten));
        HevcCabacContext ke{.State = 20, .Mps = 0}, kb = ke;
        // With n = 8, 70 rounds ask for 560 bypass bins from 512 bits of data, so reading past the
        // end is compared too. With n = 0 a block must give 0 and leave the offset alone.
        for (int runde = 0; runde < 70; ++runde) {
            std::uint32_t soll = 0;
            for (int i = 0; i < n; ++i) soll = (soll << 1) | static_cast<std::uint32_t>(einzeln.DecodeBypass());
            ASSERT_EQ(block.DecodeBypassBits(n), soll) << n << " in Runde " << runde;
            ASSERT_EQ(block.Offset(), einzeln.Offset()) << n;
            // A decision between the blocks moves the range away from 510.
            ASSERT_EQ(block.DecodeDecision(kb), einzeln.DecodeDecision(ke)) << n;
        }
    }
}

TEST(HevcCabacTest, CuQpDeltaMitSuffixUndVorzeichen) {
    HevcContextModels ctxE(26);
    HevcCabacEncoder e;
    // The prefix is a unary code capped at 5, so five ones need no closing 0. Its first bin has a
    // context of its own and the other four share the next one.
    for (int i = 0; i < 5; ++i) e.Decision(ctxE.At(HevcContextModels::CuQpDeltaAbs, i == 0 ? 0 : 1), 1);
    e.Bypass(0);  // Exp-Golomb suffix 0
    e.Bypass(1);  // negative
    e.Terminate(1);
    HevcContextModels ctx(26);
    HevcCabacDecoder d(std::make_shared<const Bytes>(e.Bytes()));
    EXPECT_EQ(HevcResidualCoding::DecodeCuQpDeltaAbs(&d, &ctx), -5);
}

TEST(HevcCabacTest, RestwertPraefixVierMitRiceNull) {
    for (int suffix : {0, 1}) {
        HevcCabacEncoder e;
        // Four ones and a 0 make prefix 4. Above prefix 3 the suffix has prefix - 3 + Rice = 1 bit
        // and the base is (1 << 1) + 3 - 1 = 4, so the results are 4 and 5.
        for (int i = 0; i < 4; ++i) e.Bypass(1);
        e.Bypass(0);
        e.Bypass(suffix);
        e.Terminate(1);
        HevcCabacDecoder d(std::make_shared<const Bytes>(e.Bytes()));
        EXPECT_EQ(HevcResidualCoding::DecodeCoeffAbsLevelRemaining(d, 0), 4u + static_cast<unsigned>(suffix));
    }
}

TEST(HevcCabacTest, ScanIndexUndVorzeichenverstecken) {
    // Horizontal prediction (10) scans vertically (2), vertical prediction (26) horizontally (1).
    EXPECT_EQ(HevcResidualCoding::ScanIndex(2, 10, false, false), 2);
    EXPECT_EQ(HevcResidualCoding::ScanIndex(2, 26, true, false), 1);
    // An 8x8 chroma block follows the prediction direction at 4:4:4 alone; otherwise it keeps the
    // diagonal scan (0).
    EXPECT_EQ(HevcResidualCoding::ScanIndex(3, 26, true, false), 0);
    EXPECT_EQ(HevcResidualCoding::ScanIndex(3, 26, true, true), 1);
    EXPECT_EQ(HevcResidualCoding::ScanIndex(5, 10, false, false), 0);
    // A sign is hidden when the last and first coefficient positions are more than 3 apart: 5 - 1
    // = 4 qualifies, 4 - 1 = 3 does not.
    EXPECT_TRUE(HevcResidualCoding::SignHidden(1, 5));
    EXPECT_FALSE(HevcResidualCoding::SignHidden(1, 4));
    const auto diag = HevcScanOrder::Diagonal(4);
    // Each diagonal runs from lower left to upper right, so x 0, y 1 comes before x 1, y 0.
    EXPECT_EQ(diag[1], (std::pair<std::uint8_t, std::uint8_t>{0, 1}));
    EXPECT_EQ(diag[2], (std::pair<std::uint8_t, std::uint8_t>{1, 0}));
    EXPECT_EQ(diag[15], (std::pair<std::uint8_t, std::uint8_t>{3, 3}));
    EXPECT_THROW(HevcScanOrder::Build(3, 4), orvane::plattform::ArgumentFehler);
}

TEST(HevcCabacTest, LetztePositionNullGibtNurDc) {
    // A 4x4 luma block: last position prefixes 0 and 0, then greater1 0, a sign 1.
    HevcContextModels ctxE(30);
    HevcCabacEncoder e;
    e.Decision(ctxE.At(HevcContextModels::LastSigCoeffXPrefix, 0), 0);
    e.Decision(ctxE.At(HevcContextModels::LastSigCoeffYPrefix, 0), 0);
    // The coefficient at the last position is known to be nonzero, so no significance flag is
    // coded for it. Greater1 0 fixes its level at 1, and the sign bin makes it -1.
    e.Decision(ctxE.At(HevcContextModels::CoeffAbsLevelGreater1Flag, 1), 0);
    e.Bypass(1);
    e.Terminate(1);
    HevcContextModels ctx(30);
    HevcCabacDecoder d(std::make_shared<const Bytes>(e.Bytes()));
    // Starts as true so that the check below shows the call resetting it when no transform skip
    // flag is read.
    bool skip = true;
    const auto stufen = HevcResidualCoding::DecodeResidual(&d, &ctx, 2, 0, 0, true, false, skip);
    EXPECT_FALSE(skip);
    std::vector<std::int32_t> soll(16, 0);
    soll[0] = -1;
    EXPECT_EQ(stufen, soll);
    // Reading the terminating 1 here shows that the residual consumed exactly the bins coded for
    // it.
    EXPECT_EQ(d.DecodeTerminate(), 1);
}
