// The transform side of the block syntax: transform sizes, the walk over transform blocks, the
// transform types and the coefficient reads.

#include <algorithm>

#include "bilder/av1/Av1CoefficientReader.h"
#include "bilder/av1/Av1FrameReconstructor.h"
#include "bilder/av1/Av1Partition.h"
#include "bilder/av1/Av1Tabellen.h"
#include "bilder/av1/Av1TransformSizeInfo.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

namespace {

using BS = Av1BlockSize;
using TS = Av1TransformSize;
using TT = Av1TransformType;

// Maps a decoded symbol to its transform type, so the order of the entries is fixed by the
// bitstream and must match the symbol numbering of the CDFs.
constexpr std::array<TT, 7> TxTypeIntraInvSet1 = {TT::IDTX, TT::DCT_DCT, TT::V_DCT, TT::H_DCT, TT::ADST_ADST, TT::ADST_DCT, TT::DCT_ADST};
constexpr std::array<TT, 5> TxTypeIntraInvSet2 = {TT::IDTX, TT::DCT_DCT, TT::ADST_ADST, TT::ADST_DCT, TT::DCT_ADST};

TS MaxRect(BS b) { return static_cast<TS>(tabellen::MaxTxSizeRect[static_cast<std::size_t>(b)]); }
int W(TS t) { return Av1TransformSizeInfo::Width(t); }
int H(TS t) { return Av1TransformSizeInfo::Height(t); }

}  // namespace

// Settles the luma transform size and stores it over the whole block, because TxDepthContext of
// later blocks reads it as their neighbour above or to the left. In lossless frames nothing is
// read.
void Av1FrameReconstructor::ReadBlockTxSize() {
    if (Header.CodedLossless) TxSize = TS::TX_4X4;
    else ReadTxSize();
    const int bw4 = Av1Partition::Width(MiSize) >> 2, bh4 = Av1Partition::Height(MiSize) >> 2;
    StoreArea(MiRow, MiCol, bh4, bw4, TxSizes, TxSize);
}

void Av1FrameReconstructor::ReadTxSize() {
    const TS maxRect = MaxRect(MiSize);
    TxSize = maxRect;
    // Only TxMode 2 signals a size per block. Otherwise, and for 4x4 blocks, which cannot be
    // split, the largest transform that fits the block stays.
    if (MiSize == BS::BLOCK_4X4 || Header.TxMode != 2) return;
    const int maxDepth = tabellen::MaxTxDepth[static_cast<std::size_t>(MiSize)];
    const int kategorie = maxDepth <= 1 ? 0 : maxDepth - 1;
    auto& cdf = Cdfs->TxDepthCdf[static_cast<std::size_t>(kategorie)][static_cast<std::size_t>(TxDepthContext(maxRect))];
    // The category also decides the alphabet: category 0 has two depths, the others three, and the
    // span is cut so that the symbol reader sees just the entries in use.
    const int tiefe = Decoder->ReadSymbol(std::span<std::uint16_t>(cdf.data(), kategorie == 0 ? 3 : 4));
    // Each step of depth goes one split down: a 16x16 transform at depth 2 becomes 8x8 and then
    // 4x4.
    for (int i = 0; i < tiefe; ++i) TxSize = static_cast<TS>(tabellen::SplitTxSize[static_cast<std::size_t>(TxSize)]);
}

// Counts how many neighbours have a transform at least as large as the block's largest, from 0 to
// 2. A missing neighbour has size 0 and never counts.
int Av1FrameReconstructor::TxDepthContext(Av1TransformSize maxRect) const {
    const int obenBreite = AvailU ? W(Read(MiRow - 1, MiCol, TxSizes, TS::TX_4X4)) : 0;
    const int linksHoehe = AvailL ? H(Read(MiRow, MiCol - 1, TxSizes, TS::TX_4X4)) : 0;
    return (obenBreite >= W(maxRect) ? 1 : 0) + (linksHoehe >= H(maxRect) ? 1 : 0);
}

// Block size of the plane after subsampling. The result is empty when bSize lies outside the table
// or has no valid counterpart in this subsampling, and callers must test for that.
std::optional<Av1BlockSize> Av1FrameReconstructor::PlaneResidualSize(Av1BlockSize bSize, int plane) const {
    const auto b = static_cast<std::size_t>(bSize);
    if (b >= tabellen::SubsampledSize.size()) return std::nullopt;
    const auto r = tabellen::SubsampledSize[b][static_cast<std::size_t>(SubX(plane))][static_cast<std::size_t>(SubY(plane))];
    if (r >= static_cast<int>(BS::BLOCK_INVALID)) return std::nullopt;
    return static_cast<BS>(r);
}

// Chroma always uses the largest transform that fits, with no signalled depth. Lossless is not
// handled here, so callers choose 4x4 themselves before asking.
Av1TransformSize Av1FrameReconstructor::PlaneTxSize(int plane) const {
    if (plane == 0) return TxSize;
    const auto b = PlaneResidualSize(MiSize, plane);
    if (!b) throw plattform::UngueltigeDaten("AV1: unzulaessige Blockgroesse der Farbebene.");
    const TS uv = MaxRect(*b);
    // Chroma transforms stop at 32 per side: 64x64 becomes 32x32, 16x64 becomes 16x32 and 64x16
    // becomes 32x16.
    if (W(uv) == 64 || H(uv) == 64) {
        if (W(uv) == 16) return TS::TX_16X32;
        if (H(uv) == 16) return TS::TX_32X16;
        return TS::TX_32X32;
    }
    return uv;
}

// Walks all planes; the upper bound 2 is reduced to luma alone when the block carries no chroma.
void Av1FrameReconstructor::Residual() {
    ForEachTransformBlock(0, 2, [this](int plane, int baseX, int baseY, TS txSz, int x, int y) {
        TransformBlock(plane, baseX, baseY, txSz, x, y);
    });
}

// Visits the transform blocks in bitstream order. Blocks with a side of 128 are split into 64x64
// chunks, and within a chunk all of luma comes before chroma, which chroma-from-luma prediction
// depends on. The action receives x and y in units of four samples of the plane, relative to the
// block.
void Av1FrameReconstructor::ForEachTransformBlock(int firstPlane, int lastPlane, const TransformAction& action) {
    const int bw = Av1Partition::Width(MiSize), bh = Av1Partition::Height(MiSize);
    const int widthChunks = bw == 128 ? 2 : 1, heightChunks = bh == 128 ? 2 : 1;
    const BS sizeChunk = (widthChunks == 2 || heightChunks == 2) ? BS::BLOCK_64X64 : MiSize;
    for (int chunkY = 0; chunkY < heightChunks; ++chunkY) {
        for (int chunkX = 0; chunkX < widthChunks; ++chunkX) {
            for (int plane = std::max(firstPlane, 0); plane <= std::min(lastPlane, HasChroma ? 2 : 0); ++plane) {
                // This comes before the test of planeSz, so outside lossless frames a chroma size
                // without a valid counterpart ends in an exception, not in a skipped plane.
                const TS txSz = Header.CodedLossless ? TS::TX_4X4 : PlaneTxSize(plane);
                const auto planeSz = PlaneResidualSize(sizeChunk, plane);
                if (!planeSz) continue;
                const int stepX = W(txSz) >> 2, stepY = H(txSz) >> 2;
                const int num4x4W = Av1Partition::Width(*planeSz) >> 2, num4x4H = Av1Partition::Height(*planeSz) >> 2;
                const int subX = SubX(plane), subY = SubY(plane);
                // Shifting before multiplying rounds an odd position down to the start of its
                // pair: MiCol = 5 with subsampling gives chroma column 8, not 10.
                const int baseX = (MiCol >> subX) * 4, baseY = (MiRow >> subY) * 4;
                for (int y = 0; y < num4x4H; y += stepY)
                    for (int x = 0; x < num4x4W; x += stepX)
                        action(plane, baseX, baseY, txSz, x + ((chunkX * 16) >> subX), y + ((chunkY * 16) >> subY));
            }
        }
    }
}

// Turns a transform block's position into plane samples, mode-info units and a position within the
// superblock. For subsampled chroma with StartX = 40, Col is 20, and in a superblock of 16 units
// SubBlockMiCol is 4.
TxGeometry Av1FrameReconstructor::Geometry(int plane, int baseX, int baseY, Av1TransformSize txSz, int x, int y) const {
    const int subX = SubX(plane), subY = SubY(plane);
    TxGeometry g;
    g.StartX = baseX + 4 * x;
    g.StartY = baseY + 4 * y;
    g.MaxX = (MiCols * 4) >> subX;
    g.MaxY = (MiRows * 4) >> subY;
    // Only the top-left corner counts: a block that starts inside and overhangs the frame's edge
    // is still processed.
    g.Inside = g.StartX < g.MaxX && g.StartY < g.MaxY;
    g.Row = (g.StartY << subY) >> 2;
    g.Col = (g.StartX << subX) >> 2;
    const int maske = SbSize4 == 32 ? 31 : 15;
    g.SubBlockMiRow = g.Row & maske;
    g.SubBlockMiCol = g.Col & maske;
    g.StepX = W(txSz) >> 2;
    g.StepY = H(txSz) >> 2;
    return g;
}

// Left and above are available at once when the transform block is not the first in its row or
// column, since the earlier ones belong to the same block. The two diagonal neighbours depend on
// decoding order and are looked up in the marks that MarkDecoded leaves.
std::array<bool, 4> Av1FrameReconstructor::Neighbours(int plane, const TxGeometry& g, int x, int y) const {
    const int subX = SubX(plane), subY = SubY(plane);
    const bool links = (plane == 0 ? AvailL : AvailLChroma) || x > 0;
    const bool oben = (plane == 0 ? AvailU : AvailUChroma) || y > 0;
    const bool obenRechts = BlockDecoded(plane, (g.SubBlockMiRow >> subY) - 1, (g.SubBlockMiCol >> subX) + g.StepX);
    const bool untenLinks = BlockDecoded(plane, (g.SubBlockMiRow >> subY) + g.StepY, (g.SubBlockMiCol >> subX) - 1);
    return {links, oben, obenRechts, untenLinks};
}

// Handles one transform block in a fixed order: predict, add the luma term, read the coefficients,
// add the residual, mark as decoded. The next block predicts from these samples, so its prediction
// may not run before this one is finished.
void Av1FrameReconstructor::TransformBlock(int plane, int baseX, int baseY, Av1TransformSize txSz, int x, int y) {
    const TxGeometry g = Geometry(plane, baseX, baseY, txSz, x, y);
    // Blocks that start outside the frame have no coefficients in the bitstream, so reading for
    // them would put the decoder out of step.
    if (!g.Inside) return;
    const auto [links, oben, obenRechts, untenLinks] = Neighbours(plane, g, x, y);
    const int mode = plane == 0 ? static_cast<int>(YMode) : (IsCfl ? 0 : static_cast<int>(UVMode));
    // Without sample output the coefficients are still read below, because the entropy decoder has
    // to advance through them.
    const bool proben = WritesSamples && !TileCut();
    if (proben) {
        PredictIntra(plane, g.StartX, g.StartY, links, oben, obenRechts, untenLinks, mode, txSz, g.MaxX - 1, g.MaxY - 1);
        if (plane > 0 && IsCfl) PredictChromaFromLuma(plane, g.StartX, g.StartY, txSz);
    }
    if (plane == 0) {
        // The right and lower end of the luma handled so far, rounded to whole transforms.
        // CflLumaAcInto takes its limits from here.
        MaxLumaW = g.StartX + 4 * g.StepX;
        MaxLumaH = g.StartY + 4 * g.StepY;
    }
    if (!Skip) {
        const CoefficientResult k = Coefficients(plane, g.StartX, g.StartY, txSz);
        if (proben && k.Block.Eob > 0 && k.Block.Quant) Reconstruct(plane, g.StartX, g.StartY, txSz, *k.Block.Quant, k.Type, k.Block.Eob);
    }
    // Marked only now, after the samples are final, so that Neighbours reports this block to the
    // ones that follow.
    MarkDecoded(plane, g, true);
    const int subX = SubX(plane), subY = SubY(plane);
    if (plane < NumPlanes)
        StoreArea(g.Row >> subY, g.Col >> subX, g.StepY, g.StepX, LoopfilterTxSizes[static_cast<std::size_t>(plane)], txSz);
}

Av1FrameReconstructor::CoefficientResult Av1FrameReconstructor::Coefficients(int plane, int startX, int startY,
                                                                            Av1TransformSize txSz) {
    const auto bs = PlaneResidualSize(MiSize, plane);
    if (!bs) throw plattform::UngueltigeDaten("AV1: unzulaessige Blockgroesse der Farbebene.");
    const int x4 = startX / 4, y4 = startY / 4;
    CoefficientResult ergebnis;
    // The fetch of the transform type holds two pointers only, so the std::function keeps it in
    // place instead of allocating it block after block.
    struct Abruf {
        int Plane, X4, Y4;
        Av1TransformSize TxSz;
        CoefficientResult* Ergebnis;
    } abruf{plane, x4, y4, txSz, &ergebnis};
    // Called from inside the coefficient read, since the luma type sits in the middle of that
    // syntax. It refers to locals of this method and must not be kept beyond the call.
    auto provider = [this, a = &abruf]() {
        // Only luma has a type in the bitstream; for chroma ComputeTxType derives it from the
        // mode.
        if (a->Plane == 0) ReadTransformType(a->X4, a->Y4, a->TxSz);
        a->Ergebnis->Type = ComputeTxType(a->Plane, a->TxSz, a->X4, a->Y4);
        return a->Ergebnis->Type;
    };
    // Has to happen before the read, which follows directly.
    if (PlanSource) PlannedLevels = PlanCoefficients(plane, startX, startY, txSz);
    ergebnis.Block = Av1CoefficientReader::Read(Decoder, CoefficientCdfs.get(), CoefficientContext.get(), plane, x4, y4, txSz,
                                                TT::DCT_DCT, Av1Partition::Width(*bs), Av1Partition::Height(*bs), provider);
    return ergebnis;
}

// Chooses the set of allowed types: 0 for a side of 32 or more, such as 32x8, 2 for 16x16 or a
// reduced set, 1 for the rest, such as 8x16.
int Av1FrameReconstructor::TxSet(Av1TransformSize txSz) const {
    const int gross = std::max(W(txSz), H(txSz)), klein = std::min(W(txSz), H(txSz));
    if (gross >= 32) return 0;
    if (Header.ReducedTxSet || klein == 16) return 2;
    return 1;
}

bool Av1FrameReconstructor::LumaTxTypeIsSignalled(Av1TransformSize txSz) const {
    return TxSet(txSz) > 0 && Header.BaseQIdx > 0;
}

void Av1FrameReconstructor::ReadTransformType(int x4, int y4, Av1TransformSize txSz) {
    TT typ = TT::DCT_DCT;
    if (LumaTxTypeIsSignalled(txSz)) {
        // Filter intra has no direction of its own, so a table supplies the mode whose CDF is used
        // in its place.
        const int intraDir = UseFilterIntra
                                 ? tabellen::FilterIntraModeToIntraDir[static_cast<std::size_t>(FilterIntraMode) % 5]
                                 : static_cast<int>(YMode);
        const auto sq = static_cast<std::size_t>(Av1TransformSizeInfo::Square(txSz));
        const auto dir = static_cast<std::size_t>(intraDir);
        if (TxSet(txSz) == 1) {
            if (sq >= Cdfs->IntraTxTypeSet1Cdf.size()) throw plattform::UngueltigeDaten("AV1: unzulaessiger Transformationssatz.");
            typ = TxTypeIntraInvSet1[static_cast<std::size_t>(Decoder->ReadSymbol(Cdfs->IntraTxTypeSet1Cdf[sq][dir]))];
        } else {
            if (sq >= Cdfs->IntraTxTypeSet2Cdf.size()) throw plattform::UngueltigeDaten("AV1: unzulaessiger Transformationssatz.");
            typ = TxTypeIntraInvSet2[static_cast<std::size_t>(Decoder->ReadSymbol(Cdfs->IntraTxTypeSet2Cdf[sq][dir]))];
        }
    }
    const int w4 = W(txSz) >> 2, h4 = H(txSz) >> 2;
    // Stored even when nothing was read, because ComputeTxType takes the luma type from here and
    // would otherwise see that of an earlier block.
    StoreArea(y4, x4, h4, w4, TxTypes, typ);
}

// For luma this returns what ReadTransformType stored, so that call must come first. For chroma
// the mode suggests a type, which falls back to DCT_DCT when the set for this size does not
// contain it.
Av1TransformType Av1FrameReconstructor::ComputeTxType(int plane, Av1TransformSize txSz, int x4, int y4) const {
    if (Header.CodedLossless || std::max(W(txSz), H(txSz)) == 64) return TT::DCT_DCT;
    if (plane == 0) return Read(y4, x4, TxTypes, TT::DCT_DCT);
    const auto t = tabellen::ModeToTxfm[IsCfl ? 13 : static_cast<std::size_t>(UVMode)];
    if (tabellen::TxTypeInSetIntra[static_cast<std::size_t>(TxSet(txSz))][t]) return static_cast<TT>(t);
    return TT::DCT_DCT;
}

// Writes outside the planes or the frame are dropped silently, whereas LoopfilterTxSizeAt moves
// such positions to the nearest one inside.
void Av1FrameReconstructor::StoreLoopfilterTxSize(int plane, int row, int col, Av1TransformSize txSz) {
    if (plane < 0 || plane >= NumPlanes || row < 0 || row >= MiRows || col < 0 || col >= MiCols) return;
    LoopfilterTxSizes[static_cast<std::size_t>(plane)][Stelle(row, col)] = txSz;
}

Av1TransformSize Av1FrameReconstructor::LoopfilterTxSizeAt(int plane, int row, int col) const {
    if (plane < 0 || plane >= NumPlanes) return TS::TX_4X4;
    row = std::clamp(row, 0, MiRows - 1);
    col = std::clamp(col, 0, MiCols - 1);
    return LoopfilterTxSizes[static_cast<std::size_t>(plane)][Stelle(row, col)];
}

// Returns the DC index first, then the AC index. Luma AC is the base itself: a base of 100 with
// DeltaQYDc = -4 gives 96 and 100.
std::pair<int, int> Av1FrameReconstructor::QuantIndices(int plane) const {
    const int q = Header.BaseQIdx;
    if (plane == 0) return {q + Header.DeltaQYDc, q};
    if (plane == 1) return {q + Header.DeltaQUDc, q + Header.DeltaQUAc};
    return {q + Header.DeltaQVDc, q + Header.DeltaQVAc};
}

}  // namespace orvane::bilder::av1
