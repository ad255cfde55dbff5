// Scan orders, coefficient syntax pieces and dequantisation.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "Av1SymbolWriter.h"
#include "Bildbau.h"
#include "bilder/av1/Av1CoefficientCdfs.h"
#include "bilder/av1/Av1CoefficientContext.h"
#include "bilder/av1/Av1CoefficientReader.h"
#include "bilder/av1/Av1Dequantization.h"
#include "bilder/av1/Av1Partition.h"
#include "bilder/av1/Av1ScanOrder.h"
#include "bilder/av1/Av1SymbolDecoder.h"
#include "bilder/av1/Av1TransformSizeInfo.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::av1;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::BereichsFehler;
using TS = Av1TransformSize;
using TT = Av1TransformType;

// The scans are compared as lists of positions, where a position is row * width + column of the
// coded coefficient area.
TEST(Av1CoefficientTest, ScanOrders) {
    // The diagonals change direction: in 8x8, 1 and 8 run downwards, then 16, 9 and 2 run back up.
    // Swapping the two directions would still visit each position once, so only these literal
    // lists catch it.
    const auto d8 = Av1ScanOrder::Diagonal(8, 8);
    EXPECT_EQ(std::vector<std::int32_t>(d8.begin(), d8.begin() + 8), (std::vector<std::int32_t>{0, 1, 8, 16, 9, 2, 3, 10}));
    const auto d4 = Av1ScanOrder::Diagonal(4, 4);
    EXPECT_EQ(std::vector<std::int32_t>(d4.begin(), d4.begin() + 6), (std::vector<std::int32_t>{0, 1, 4, 8, 5, 2}));
    // A 64-sample side carries coefficients for its first 32 positions only, so TX_16X64 scans
    // 16x32 and not 16x64.
    EXPECT_EQ(Av1ScanOrder::For(TS::TX_64X64, TT::DCT_DCT), Av1ScanOrder::Diagonal(32, 32));
    EXPECT_EQ(Av1ScanOrder::For(TS::TX_16X64, TT::DCT_DCT), Av1ScanOrder::Diagonal(16, 32));
    EXPECT_EQ(Av1ScanOrder::For(TS::TX_64X16, TT::DCT_DCT), Av1ScanOrder::Diagonal(32, 16));
    // One-dimensional types leave the diagonal. V_ADST goes along the rows, while H_DCT goes down
    // the columns: in 8x4 the step is the width, so 0, 8, 16, 24 fill column 0 before 1 starts the
    // next.
    EXPECT_EQ(Av1ScanOrder::For(TS::TX_8X4, TT::V_ADST), Av1ScanOrder::ByRow(8, 4));
    const auto spalten = Av1ScanOrder::For(TS::TX_8X4, TT::H_DCT);
    EXPECT_EQ(std::vector<std::int32_t>(spalten.begin(), spalten.begin() + 5), (std::vector<std::int32_t>{0, 8, 16, 24, 1}));
    // Every scan visits each position once.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{4, 16}, {16, 4}, {8, 32}, {32, 8}, {32, 32}}) {
        // The scan is copied because sorting destroys its order. A position visited twice would
        // push out another one, so equality with 0, 1, 2 and so on proves both that none is
        // missing and that none repeats.
        auto s = Av1ScanOrder::Diagonal(w, h);
        std::sort(s.begin(), s.end());
        std::vector<std::int32_t> alle(static_cast<std::size_t>(w * h));
        std::iota(alle.begin(), alle.end(), 0);
        EXPECT_EQ(s, alle) << w << "x" << h;
    }
    // Cached has to agree with For for each of the 19 sizes and 16 types, including pairs that a
    // stream would not combine.
    for (int t = 0; t < 19; ++t)
        for (int typ = 0; typ < 16; ++typ)
            EXPECT_EQ(Av1ScanOrder::Cached(static_cast<TS>(t), static_cast<TT>(typ)),
                      Av1ScanOrder::For(static_cast<TS>(t), static_cast<TT>(typ)));
    EXPECT_EQ(Av1TransformSizeInfo::SizeContext(TS::TX_64X64), 4);
    EXPECT_EQ(Av1TransformSizeInfo::SizeContext(TS::TX_4X8), 1);
    EXPECT_EQ(Av1CoefficientContext::Adjusted(TS::TX_16X64), TS::TX_16X32);
}

// Golomb is fed hand-written bits, and ReadEob symbols whose result can be worked out on paper.
TEST(Av1CoefficientTest, GolombAndEndOfBlock) {
    struct Fall {
        std::vector<int> Bits;
        std::int32_t Wert;
    };
    std::vector<int> lang(21, 0);
    lang.insert(lang.end(), 21, 1);
    // The zeros before the first one give the number of value bits after it, so 0, 1, 0 is binary
    // 10, or 2. The long case expects 4194303, which is 22 binary ones: a leading one and the 21
    // ones written after the zeros.
    const std::vector<Fall> faelle = {{{1}, 1}, {{0, 1, 0}, 2}, {{0, 1, 1}, 3}, {lang, (1 << 22) - 1}};
    for (const Fall& f : faelle) {
        Av1SymbolWriter w;
        for (int b : f.Bits) w.WriteBool(b != 0);
        const Bytes daten = w.Finish();
        Av1SymbolDecoder d(daten, false);
        EXPECT_EQ(Av1CoefficientReader::Golomb(d), f.Wert);
    }
    // TX_4X4: eob_pt 5 with eob_extra and both extra bits set is 16, the whole block.
    Av1CoefficientCdfs schreib(0), lese(0);
    Av1SymbolWriter w;
    // Symbol 4 stands for eob_pt 5, whose range starts at (1 << 3) + 1 = 9. The eob_extra symbol
    // adds 4 and the two plain bits add 2 and 1, giving 16. The last index of EobExtraCdf is
    // eob_pt - 3 = 2.
    w.WriteSymbol(4, schreib.EobPt16Cdf[0][0]);
    w.WriteSymbol(1, schreib.EobExtraCdf[0][0][2]);
    w.WriteBool(true);
    w.WriteBool(true);
    const Bytes daten = w.Finish();
    Av1SymbolDecoder d(daten, false);
    EXPECT_EQ(Av1CoefficientReader::ReadEob(d, lese, TS::TX_4X4, TT::DCT_DCT, 0, 0), 16);
    // The context is null as well, so the message also shows that the decoder is checked first.
    EXPECT_EQ(Meldung<orvane::plattform::ArgumentFehler>([&] {
                  Av1CoefficientReader::Read(nullptr, &lese, nullptr, 0, 0, 0, TS::TX_4X4, TT::DCT_DCT, 4, 4);
              }),
              "Der Symboldecoder fehlt.");
}

TEST(Av1CoefficientTest, ContextsAtTheFrameEdge) {
    // The frame is four columns and four rows of 4x4 units. The 16x16 transform at column 2 covers
    // columns 2 to 5, so two of its columns lie past the right edge.
    Av1CoefficientContext k(3, 4, 4, 1, 1);
    // Update writes all its entries, AllZeroContext reads only the usable ones.
    k.Update(0, TS::TX_16X16, 2, 0, 5, 2);
    EXPECT_EQ(k.AboveLevel(0, 5), 5);
    EXPECT_EQ(k.AboveLevel(0, 4), 5);
    // Above and left both hold level 5. With both over 3 the luma context is 6; with one side at 0
    // and the other over 3, as in the next check, it is 2 + 1 = 3.
    EXPECT_EQ(k.AllZeroContext(0, TS::TX_4X4, 3, 0, 8, 8), 6);
    EXPECT_EQ(k.AllZeroContext(0, TS::TX_4X4, 4, 0, 8, 8), 3);  // column 4 lies past the frame: top stays 0
    // Both neighbours have DC category 2, a positive sign, so the positive side prevails and gives
    // context 2.
    EXPECT_EQ(k.DcSignContext(0, TS::TX_4X4, 3, 0), 2);
    k.Update(1, TS::TX_4X4, 40, 40, 9, 1);  // far outside: ignored
    // Chroma counts from 7 and adds one for each neighbour with levels. Here there are none, but
    // the 8x8 block is larger than its 4x4 transform, which adds 3: 7 + 3 = 10. A write from the
    // ignored update would raise it.
    EXPECT_EQ(k.AllZeroContext(1, TS::TX_4X4, 0, 0, 8, 8), 10);
}

TEST(Av1CoefficientTest, Dequantisation) {
    EXPECT_EQ(Av1Dequantization::Denominator(64, 64), 4);
    EXPECT_EQ(Av1Dequantization::Denominator(32, 8), 1);
    EXPECT_EQ(Av1Dequantization::Denominator(16, 64), 2);
    // The quantiser index is clamped to 0..255 before the lookup, so -3 reads entry 0 and 300
    // reads entry 255.
    EXPECT_EQ(Av1Dequantization::DcQuant(-3, 8), Av1Dequantization::DcQuant(0, 8));
    EXPECT_EQ(Av1Dequantization::AcQuant(300, 10), Av1Dequantization::AcQuant(255, 10));

    // 64 x 64: the product keeps its low 24 bits, then divides by 4.
    std::vector<std::int32_t> q(32 * 32, 0);
    const std::int64_t ac = Av1Dequantization::AcQuant(200, 12);
    // This is the smallest level whose product passes 2^24, so the masked product is at most ac.
    // With an ac of 1000, v would be 16778, the product 16778000, its low 24 bits 784 and the
    // result 196. Without the mask the result would be above four million.
    const std::int32_t v = static_cast<std::int32_t>((std::int64_t{1} << 24) / ac + 1);
    q[1] = v;
    // The sign must be put back after masking and dividing: the low 24 bits of a negative product
    // are a different number, so aus[2] would not mirror aus[1].
    q[2] = -v;
    q[0] = 3;
    // A 64x64 transform takes 1024 coefficients, its coded 32x32 corner. Position 0 uses the DC
    // step, all later positions the AC step.
    const auto aus = Av1Dequantization::Dequantize(q, 1024, 64, 64, 200, 200, 12);
    const std::int64_t erwartet = ((v * ac) & 0xFFFFFF) / 4;
    EXPECT_EQ(aus[1], erwartet);
    EXPECT_EQ(aus[2], -erwartet);
    EXPECT_EQ(aus[0], 3 * Av1Dequantization::DcQuant(200, 12) / 4);

    EXPECT_EQ(Meldung<BereichsFehler>([&] { Av1Dequantization::Dequantize(q, 1024, 6, 4, 0, 0, 8); }),
              "AV1: 4 bis 64 als Zweierpotenz.");
    // Here the size is valid and the count is one short; the case before has enough coefficients
    // but a side of 6.
    EXPECT_EQ(Meldung<BereichsFehler>([&] { Av1Dequantization::Dequantize(q, 63, 8, 8, 0, 0, 8); }),
              "AV1: 8x8 braucht 64 Koeffizienten.");
    EXPECT_EQ(Meldung<BereichsFehler>([] { Av1Dequantization::DcQuant(0, 9); }), "AV1: nur 8, 10 oder 12 Bit.");
    // The result is clamped to the range of bitDepth + 8 bits.
    std::vector<std::int32_t> gross(16, 0);
    gross[5] = 100000;
    // For 8 bits the result must fit 16 signed bits, so its upper limit is 32767.
    EXPECT_EQ(Av1Dequantization::Dequantize(gross, 16, 4, 4, 255, 255, 8)[5], (1 << 15) - 1);
}

TEST(Av1CoefficientTest, PartitionSubsizes) {
    using BS = Av1BlockSize;
    using PT = Av1PartitionType;
    // An empty result marks a split that has no block size: PARTITION_HORZ_4 on 8x8 would need 8x2
    // and PARTITION_VERT_4 on 128x128 would need 32x128. For the three-part PARTITION_VERT_B the
    // expected size is that of the undivided half, 8x16.
    const std::vector<std::tuple<PT, BS, std::optional<BS>>> faelle = {
        {PT::PARTITION_NONE, BS::BLOCK_64X64, BS::BLOCK_64X64},   {PT::PARTITION_HORZ, BS::BLOCK_128X128, BS::BLOCK_128X64},
        {PT::PARTITION_SPLIT, BS::BLOCK_8X8, BS::BLOCK_4X4},      {PT::PARTITION_VERT_4, BS::BLOCK_16X16, BS::BLOCK_4X16},
        {PT::PARTITION_HORZ_4, BS::BLOCK_8X8, std::nullopt},      {PT::PARTITION_HORZ_A, BS::BLOCK_8X8, std::nullopt},
        {PT::PARTITION_VERT_B, BS::BLOCK_16X16, BS::BLOCK_8X16},  {PT::PARTITION_VERT_4, BS::BLOCK_128X128, std::nullopt},
    };
    for (const auto& [p, b, erwartet] : faelle)
        EXPECT_EQ(Av1Partition::Subsize(p, b), erwartet) << static_cast<int>(p) << " " << static_cast<int>(b);
}

TEST(Av1CoefficientTest, OneBlockWithARemainderReadsAsWritten) {
    // TX_4X4 at the corner of a fresh tile: all_zero 0, eob 1, base level 3, four ranges of 3
    // (level 15), a positive DC sign and the Golomb code "010": 14 + 2 = 16.
    Av1CoefficientCdfs schreib(1), lese(1);
    Av1SymbolWriter w;
    // The writes have to follow the order in which Read consumes them; one symbol out of place
    // shifts all later ones.
    w.WriteSymbol(0, schreib.TxbSkipCdf[0][0]);
    w.WriteSymbol(0, schreib.EobPt16Cdf[0][0]);
    // The last coefficient cannot be zero, so its base symbol counts from 1 and symbol 2 means
    // level 3.
    w.WriteSymbol(2, schreib.CoeffBaseEobCdf[0][0][0]);
    // The decoder adapts its tables after each symbol, so the four equal symbols are coded with
    // four different states of the same table.
    for (int i = 0; i < 4; ++i) w.WriteSymbol(3, schreib.CoeffBrCdf[0][0][0]);
    w.WriteSymbol(0, schreib.DcSignCdf[0][0]);
    for (bool b : {false, true, false}) w.WriteBool(b);
    // Then an all-zero block at the corner of a second, fresh context.
    w.WriteSymbol(1, schreib.TxbSkipCdf[0][0]);
    const Bytes daten = w.Finish();
    Av1SymbolDecoder d(daten, false);
    Av1CoefficientContext k(1, 8, 8, 0, 0);
    bool gefragt = false;
    // Read asks the callback for the transform type when the block has coefficients. This one
    // takes nothing from the stream, so no type symbol was written above.
    const auto block = Av1CoefficientReader::Read(&d, &lese, &k, 0, 0, 0, TS::TX_4X4, TT::DCT_DCT, 4, 4, [&] {
        gefragt = true;
        return TT::DCT_DCT;
    });
    EXPECT_TRUE(gefragt);
    EXPECT_EQ(block.Eob, 1);
    ASSERT_TRUE(block.Quant);
    EXPECT_EQ((*block.Quant)[0], 16);
    // CulLevel is the sum of the magnitudes, capped at 63, and is what the context stores for
    // later neighbours.
    EXPECT_EQ(block.CulLevel, 16);
    EXPECT_EQ(block.DcCategory, 2);
    EXPECT_EQ(k.AboveLevel(0, 0), 16);
    // A block still held keeps its levels while the next one is read.
    Av1CoefficientContext k2(1, 8, 8, 0, 0);
    const auto leer = Av1CoefficientReader::Read(&d, &lese, &k2, 0, 0, 0, TS::TX_4X4, TT::DCT_DCT, 4, 4);
    EXPECT_EQ(leer.Eob, 0);
    ASSERT_TRUE(leer.Quant);
    EXPECT_EQ(*leer.Quant, std::vector<std::int32_t>(16, 0));
    // The first block is still alive here, so Read had to use another buffer for the second; a
    // shared one would now show 0.
    EXPECT_EQ((*block.Quant)[0], 16);
    EXPECT_GE(d.SymbolMaxBits(), -14);
}

TEST(Av1CoefficientTest, PaddedLevelMapGivesThePlainContexts) {
    // Sparse random magnitudes up to 15 in every size and class; each position's base and range
    // contexts from the padded byte map must equal the bounds-checked ones.
    std::mt19937 zufall(9);
    for (int g = 0; g <= static_cast<int>(TS::TX_64X16); ++g)
        for (const TT typ : {TT::DCT_DCT, TT::V_DCT, TT::H_DCT}) {
            const auto size = static_cast<TS>(g);
            const Av1CoefficientContext::Shape f = Av1CoefficientContext::ShapeOf(size, typ);
            // Rand adds spare zero columns on the right and spare rows at the bottom. Neighbours
            // past the edge then read as 0 without a bounds check.
            const int stride = f.Width + Av1CoefficientContext::Rand;
            for (int runde = 0; runde < 10; ++runde) {
                std::vector<std::int32_t> stufen(static_cast<std::size_t>(f.Width * f.Height), 0);
                std::vector<std::uint8_t> karte(static_cast<std::size_t>(stride * (f.Height + Av1CoefficientContext::Rand)), 0);
                for (int pos = 0; pos < f.Width * f.Height; ++pos)
                    if (zufall() % 3 == 0) {
                        const int v = static_cast<int>(zufall() % 16);
                        stufen[static_cast<std::size_t>(pos)] = v;
                        // Positions in the plain array have to be moved to the wider stride. For
                        // width 8, position 10 is row 1, column 2 and lands at stride + 2.
                        karte[static_cast<std::size_t>((pos >> f.Bwl) * stride + (pos & (f.Width - 1)))] = static_cast<std::uint8_t>(v);
                    }
                for (int pos = 0; pos < f.Width * f.Height; ++pos) {
                    const int row = pos >> f.Bwl, col = pos & (f.Width - 1);
                    // The final false says this is not the last coefficient, which has contexts of
                    // its own that the padded variant does not give.
                    ASSERT_EQ(Av1CoefficientContext::BaseContextPadded(f, karte.data(), row, col),
                              Av1CoefficientContext::BaseContext(f, stufen.data(), pos, 1, false))
                        << g << " " << static_cast<int>(typ) << " " << pos;
                    ASSERT_EQ(Av1CoefficientContext::BrContextPadded(f, karte.data(), row, col),
                              Av1CoefficientContext::BrContext(f, stufen.data(), pos))
                        << g << " " << static_cast<int>(typ) << " " << pos;
                }
            }
        }
}

TEST(Av1CoefficientTest, ReusedBufferReadsAsAFreshOneAcrossSizes) {
    // The same random tile read twice: once holding every block (each gets a fresh buffer), once
    // letting go of each block before the next (one buffer, cleared only where it was written).
    std::mt19937 zufall(41);
    Bytes daten(4000);
    for (auto& b : daten) b = static_cast<std::uint8_t>(zufall());
    const std::vector<std::pair<TS, TT>> folge = {
        {TS::TX_32X32, TT::DCT_DCT}, {TS::TX_4X4, TT::DCT_DCT}, {TS::TX_16X16, TT::H_DCT}, {TS::TX_64X64, TT::DCT_DCT},
        {TS::TX_8X8, TT::V_DCT},     {TS::TX_16X64, TT::DCT_DCT}, {TS::TX_4X16, TT::DCT_DCT}, {TS::TX_8X8, TT::DCT_DCT},
        {TS::TX_32X32, TT::DCT_DCT}, {TS::TX_16X16, TT::DCT_DCT}, {TS::TX_4X4, TT::H_DCT},   {TS::TX_64X16, TT::DCT_DCT}};
    auto lies = [&](bool halten) {
        Av1CoefficientCdfs cdfs(2);
        Av1CoefficientContext k(1, 64, 64, 0, 0);
        Av1SymbolDecoder d(daten, false);
        std::vector<Av1CoefficientBlock> gehalten;
        std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> werte;
        for (int runde = 0; runde < 10; ++runde)
            for (const auto& [groesse, typ] : folge) {
                // Contexts start empty for each block while the tables and the decoder carry on,
                // so one wrong value also disturbs the blocks after it.
                k.Reset();
                auto block = Av1CoefficientReader::Read(&d, &cdfs, &k, 0, 0, 0, groesse, typ, 64, 64);
                // The levels are copied because the buffer may be cleared and filled again once
                // the block is gone.
                werte.emplace_back(block.Eob, *block.Quant);
                // Moving the block into the list keeps its buffer in use until lies returns.
                // Otherwise it is released at the end of this pass and the next Read can take it
                // over.
                if (halten) gehalten.push_back(std::move(block));
            }
        return werte;
    };
    const auto frisch = lies(true), wieder = lies(false);
    ASSERT_EQ(frisch.size(), wieder.size());
    int kleinerAlsDavor = 0, davor = 0;
    for (std::size_t i = 0; i < frisch.size(); ++i) {
        EXPECT_EQ(wieder[i], frisch[i]) << "Block " << i;
        if (frisch[i].first < davor) ++kleinerAlsDavor;
        // Empty blocks do not replace the last end. For ends 40, 0, 12 both 0 and 12 are counted,
        // since the positions written by the 40 could still show through in either.
        if (frisch[i].first > 0) davor = frisch[i].first;
    }
    // Blocks, skipped ones among them, must follow blocks that wrote more positions.
    EXPECT_GT(kleinerAlsDavor, 20);
}

namespace {

// The coefficient syntax as the standard spells it: contexts from the bounds-checked
// derivations over a plain level array, every symbol through the decoder's span path.
struct SchlichterBlock {
    int Eob = 0;
    std::vector<std::int32_t> Quant;
    int CulLevel = 0;
    int DcCategory = 0;
};

// Independent counterpart of the reader, symbol for symbol: skip flag, end of block, levels from
// the last scan position to the first, then signs and remainders from the first to the last. It
// changes d, c and k exactly as Read must, so both can be compared after each block.
SchlichterBlock LiesSchlicht(Av1SymbolDecoder& d, Av1CoefficientCdfs& c, Av1CoefficientContext& k, int plane, int x4,
                             int y4, TS size, TT typ) {
    const Av1CoefficientContext::Shape f = Av1CoefficientContext::ShapeOf(size, typ);
    SchlichterBlock b;
    b.Quant.assign(static_cast<std::size_t>(f.Width * f.Height), 0);
    const int txSzCtx = Av1TransformSizeInfo::SizeContext(size);
    const auto ts = static_cast<std::size_t>(txSzCtx), pt = static_cast<std::size_t>(plane > 0 ? 1 : 0);
    const int az = k.AllZeroContext(plane, size, x4, y4, 64, 64);
    if (d.ReadSymbol(std::span<std::uint16_t>(c.TxbSkipCdf[ts][static_cast<std::size_t>(az)]))) {
        // A skipped block must still clear its stretch of the context, or later neighbours would
        // see the levels of an older block.
        k.Update(plane, size, x4, y4, 0, 0);
        return b;
    }
    const int w = Av1TransformSizeInfo::Width(size), h = Av1TransformSizeInfo::Height(size);
    // The 16x64 and 64x16 sizes have an area of 1024 but code only 16x32 = 512 positions, so the
    // general limit would be too high for them.
    const int segEob = (size == TS::TX_16X64 || size == TS::TX_64X16) ? 512 : std::min(w * h, 1024);
    b.Eob = std::min(Av1CoefficientReader::ReadEob(d, c, size, typ, txSzCtx, plane > 0 ? 1 : 0), segEob);
    const std::vector<std::int32_t>& scan = Av1ScanOrder::Cached(size, typ);
    auto& q = b.Quant;
    // Backwards, because the contexts are derived from neighbours at higher frequencies, which
    // must already be in q.
    for (int i = b.Eob - 1; i >= 0; --i) {
        const int pos = scan[static_cast<std::size_t>(i)];
        const int ctx = Av1CoefficientContext::BaseContext(f, q.data(), pos, i, i == b.Eob - 1);
        // For the last coefficient BaseContext returns values from 38 on, while its table starts
        // at 0. The added 1 reflects that this coefficient is not zero.
        int level = i == b.Eob - 1 ? d.ReadSymbol(std::span<std::uint16_t>(c.CoeffBaseEobCdf[ts][pt][static_cast<std::size_t>(ctx - 38)])) + 1
                                   : d.ReadSymbol(std::span<std::uint16_t>(c.CoeffBaseCdf[ts][pt][static_cast<std::size_t>(ctx)]));
        if (level > 2) {
            const auto br = static_cast<std::size_t>(Av1CoefficientContext::BrContext(f, q.data(), pos));
            // Each symbol adds 0 to 3 and anything below 3 ends the run. From base 3, the symbols
            // 3 and 1 give 7; four times 3 gives 15, the value that announces a Golomb remainder.
            for (int n = 0; n < 4; ++n) {
                const int s = d.ReadSymbol(std::span<std::uint16_t>(c.CoeffBrCdf[std::min<std::size_t>(ts, 3)][pt][br]));
                level += s;
                if (s < 3) break;
            }
        }
        q[static_cast<std::size_t>(pos)] = level;
    }
    // The sign context comes from the neighbours and has to be taken before Update overwrites
    // their entries with this block.
    const int dcCtx = q[static_cast<std::size_t>(scan[0])] != 0 ? k.DcSignContext(plane, size, x4, y4) : 0;
    for (int i = 0; i < b.Eob; ++i) {
        const auto pos = static_cast<std::size_t>(scan[static_cast<std::size_t>(i)]);
        std::int32_t level = q[pos];
        if (level == 0) continue;
        // Only the first scan position has an adaptive sign symbol; the other signs are plain
        // bits.
        const bool negativ = i == 0 ? d.ReadSymbol(std::span<std::uint16_t>(c.DcSignCdf[pt][static_cast<std::size_t>(dcCtx)])) != 0
                                    : d.ReadBool();
        // Golomb returns at least 1, so the smallest remainder leaves level 15 unchanged.
        if (level > 14) level = Av1CoefficientReader::Golomb(d) + 14;
        if (pos == 0) b.DcCategory = negativ ? 1 : 2;
        level &= 0xFFFFF;
        // The mask keeps each level below 2^20, so even 1024 of them sum to less than 2^30 and fit
        // an int. The cap can therefore wait until after the loop.
        b.CulLevel += level;
        q[pos] = negativ ? -level : level;
    }
    b.CulLevel = std::min(b.CulLevel, 63);
    k.Update(plane, size, x4, y4, b.CulLevel, b.DcCategory);
    return b;
}

}  // namespace

TEST(Av1CoefficientTest, BlockReaderMatchesTheStandardsSteps) {
    // Random streams through every size and class, blocks at random places of two planes so the
    // tile's contexts build up: levels, ends, signs and decoder state agree block by block. Both
    // builds of the reader's loops: the one Read takes on this processor and the baseline one.
    SCOPED_TRACE(Av1CoefficientReader::FastKernels() ? "Read mit Bitbefehlen" : "Read ohne Bitbefehle");
    for (const bool basis : {false, true}) {
        // The same seed for both builds gives them identical streams, sizes and places.
        std::mt19937 zufall(77);
        int mitStufen = 0, mitRest = 0;
        for (int runde = 0; runde < 6; ++runde) {
            Bytes daten(20000);
            // Odd rounds are about four fifths zero bytes, which gives the decoder long uniform
            // stretches instead of pure noise.
            for (auto& b : daten) b = static_cast<std::uint8_t>(runde % 2 == 0 ? zufall() : (zufall() % 5 == 0 ? zufall() : 0));
            // Each reader owns a copy of the tables, contexts and decoder, so neither can hide an
            // error by changing state for the other.
            Av1CoefficientCdfs ca(static_cast<int>(zufall() % 4)), cb = ca;
            Av1CoefficientContext ka(2, 64, 64, 0, 0), kb = ka;
            // The last rounds with the adaptation off.
            Av1SymbolDecoder da(daten, runde >= 4), db(daten, runde >= 4);
            for (int block = 0; block < 300 && da.SymbolMaxBits() > 0; ++block) {
                const auto size = static_cast<TS>(zufall() % (static_cast<unsigned>(TS::TX_64X16) + 1));
                const bool klein = Av1TransformSizeInfo::Width(size) <= 16 && Av1TransformSizeInfo::Height(size) <= 16;
                // Larger transforms get DCT_DCT only; up to 16x16 the choice covers the diagonal,
                // row and column scans.
                const TT typ = klein ? std::array{TT::DCT_DCT, TT::ADST_ADST, TT::V_DCT, TT::H_DCT, TT::H_FLIPADST}[zufall() % 5] : TT::DCT_DCT;
                // Places are in 4x4 units, from 0 to 60 in steps of 4. A 64-sample transform at 60
                // reaches unit 76 of 64, so the clipping at the frame edge is covered too.
                const int plane = static_cast<int>(zufall() % 2), x4 = static_cast<int>(zufall() % 16) * 4, y4 = static_cast<int>(zufall() % 16) * 4;
                const auto schnell = basis ? Av1CoefficientReader::ReadBaseline(&da, &ca, &ka, plane, x4, y4, size, typ, 64, 64)
                                           : Av1CoefficientReader::Read(&da, &ca, &ka, plane, x4, y4, size, typ, 64, 64);
                const SchlichterBlock plain = LiesSchlicht(db, cb, kb, plane, x4, y4, size, typ);
                ASSERT_EQ(schnell.Eob, plain.Eob) << basis << " " << runde << " " << block;
                ASSERT_EQ(*schnell.Quant, plain.Quant) << runde << " " << block;
                ASSERT_EQ(schnell.CulLevel, plain.CulLevel);
                ASSERT_EQ(schnell.DcCategory, plain.DcCategory);
                // Equal levels alone could hide a symbol read with the wrong table. Equal value,
                // range and remaining bits show that both consumed the stream alike.
                ASSERT_EQ(da.SymbolValue(), db.SymbolValue());
                ASSERT_EQ(da.SymbolRange(), db.SymbolRange());
                ASSERT_EQ(da.SymbolMaxBits(), db.SymbolMaxBits());
                mitStufen += plain.Eob > 1;
                // Levels over 14 occur only where a remainder was read.
                mitRest += std::any_of(plain.Quant.begin(), plain.Quant.end(), [](std::int32_t v) { return std::abs(v) > 14; });
            }
        }
        // The streams reach long blocks and Golomb remainders, not only skips.
        EXPECT_GT(mitStufen, 100);
        EXPECT_GT(mitRest, 20);
    }
}
