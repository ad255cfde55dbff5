/*
 * Turns the bits of an AV1 frame header into a filled Av1FrameHeader. Parse walks the syntax in
 * stream order on one shared Av1BitReader, and the Read members take over where their section
 * begins, so a dropped, added or moved read shifts everything after it. Later sections lean on
 * earlier results: the tile layout needs MiCols and MiRows, and the lossless test needs the
 * quantizer and segmentation values before it decides whether loop filter, CDEF and restoration
 * parameters are present. The final bit position goes into HeaderBits, from which a caller finds
 * the tile data.
 */
#include "bilder/av1/Av1FrameHeader.h"

#include <algorithm>

#include "bilder/av1/Av1BitReader.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

namespace {

// Indexed by feature number: magnitude bits, clamp limit, and whether a sign bit is added.
// Features 6 and 7 carry no value, and their limit of 0 forces the stored number to 0.
constexpr std::array<int, 8> SegmentationFeatureBits = {8, 6, 6, 6, 6, 3, 0, 0};
constexpr std::array<int, 8> SegmentationFeatureMax = {255, 63, 63, 63, 63, 7, 0, 0};
constexpr std::array<bool, 8> SegmentationFeatureSigned = {true, true, true, true, true, false, false, false};
// Maps the coded two-bit type to the numbering of the AV1 standard: 1 becomes 3 (switchable), 2
// becomes 1 (Wiener), 3 becomes 2 (self-guided).
constexpr std::array<int, 4> RemapLrType = {0, 3, 1, 2};

int Bit(Av1BitReader& r) { return static_cast<int>(r.Read(1)); }

}  // namespace

std::int32_t Av1FrameHeader::TileLog2(std::int64_t blkSize, std::int64_t target) {
    // TileLog2(1, 5) tries 1, 2, 4 and 8 and returns 3. The cap of 32 also ends the loop for a
    // blkSize of 0, which no shift can raise.
    std::int32_t k = 0;
    while (k < 32 && (blkSize << k) < target) ++k;
    return k;
}

Av1FrameHeader Av1FrameHeader::Parse(plattform::ByteSicht payload, const Av1SequenceHeader* sequence) {
    if (sequence == nullptr) throw plattform::ArgumentFehler("Der Sequenzkopf fehlt.", "sequence");
    const Av1SequenceHeader& s = *sequence;
    // A reduced header has no frame type or show bits, so the first bit is already the CDF flag; a
    // full header would be misread from there on.
    if (!s.ReducedStillPictureHeader)
        throw plattform::NichtUnterstuetzt(
            "AV1: Nur der Einzelbild-Rahmenkopf (reduced_still_picture_header) ist umgesetzt; ein Bewegtbild "
            "braucht die Bezugsbild-Verwaltung, die hier fehlt.");
    const int numPlanes = s.Monochrome ? 1 : 3;
    Av1BitReader r(payload);
    Av1FrameHeader h;
    h.DisableCdfUpdate = Bit(r) != 0;
    // The value 2 means that the sequence leaves the choice to the frame; only then is a bit
    // present.
    h.AllowScreenContentTools = (s.ForceScreenContentTools == 2 ? Bit(r) : s.ForceScreenContentTools) != 0;
    if (h.AllowScreenContentTools && s.ForceIntegerMv == 2) r.Skip(1);
    r.Skip(s.OrderHintBits);
    h.UpscaledWidth = s.MaxFrameWidth;
    h.FrameHeight = s.MaxFrameHeight;
    int nenner = 8;
    if (s.EnableSuperres && Bit(r)) nenner = static_cast<int>(r.Read(3)) + 9;
    // Superres codes a width reduced by 8/nenner, with nenner from 9 to 16. Width 100 and nenner
    // 12 give (800 + 6) / 12 = 67; at nenner 8 the width is unchanged.
    h.FrameWidth = static_cast<std::int32_t>((std::int64_t{h.UpscaledWidth} * 8 + nenner / 2) / nenner);
    if (h.FrameWidth <= 0 || h.FrameHeight <= 0)
        throw plattform::UngueltigeDaten("AV1: Die Bildmasse des Rahmens sind unbrauchbar.");
    // Counts 4x4 units but rounds up to whole 8x8 blocks, so both counts are even: width 100 gives
    // 2 * 13 = 26 units, or 104 samples.
    h.MiCols = 2 * ((h.FrameWidth + 7) >> 3);
    h.MiRows = 2 * ((h.FrameHeight + 7) >> 3);
    if (Bit(r)) {
        h.RenderWidth = static_cast<std::int32_t>(r.Read(16)) + 1;
        h.RenderHeight = static_cast<std::int32_t>(r.Read(16)) + 1;
    } else {
        h.RenderWidth = h.UpscaledWidth;
        h.RenderHeight = h.FrameHeight;
    }
    if (h.AllowScreenContentTools && h.UpscaledWidth == h.FrameWidth) h.AllowIntrabc = Bit(r) != 0;
    h.ReadTileInfo(r, s);
    h.ReadQuantizationParams(r, s);
    h.ReadSegmentationParams(r);
    if (h.BaseQIdx > 0) h.DeltaQPresent = Bit(r) != 0;
    if (h.DeltaQPresent) {
        h.DeltaQRes = static_cast<std::int32_t>(r.Read(2));
        if (!h.AllowIntrabc) h.DeltaLfPresent = Bit(r) != 0;
        if (h.DeltaLfPresent) {
            h.DeltaLfRes = static_cast<std::int32_t>(r.Read(2));
            h.DeltaLfMulti = Bit(r) != 0;
        }
    }
    h.CodedLossless = h.IsCodedLossless();
    h.AllLossless = h.CodedLossless && h.UpscaledWidth == h.FrameWidth;
    if (!h.CodedLossless && !h.AllowIntrabc) h.ReadLoopFilterParams(r, numPlanes);
    if (h.CodedLossless || h.AllowIntrabc || !s.EnableCdef) {
        // One zero strength per list keeps the rule that each list has 1 << CdefBits entries.
        h.CdefDamping = 3;
        h.CdefBits = 0;
        h.CdefYPriStrength = h.CdefYSecStrength = h.CdefUvPriStrength = h.CdefUvSecStrength = {0};
    } else {
        h.ReadCdefParams(r, numPlanes);
    }
    // Tests AllLossless, not CodedLossless: a lossless frame scaled by superres can still carry
    // restoration parameters.
    if (h.AllLossless || h.AllowIntrabc || !s.EnableRestoration) {
        h.FrameRestorationType = {0, 0, 0};
        h.LoopRestorationSize = {0, 0, 0};
    } else {
        h.ReadRestorationParams(r, s, numPlanes);
    }
    h.TxMode = h.CodedLossless ? 0 : (Bit(r) ? 2 : 1);
    h.ReducedTxSet = Bit(r) != 0;
    if (s.FilmGrainParamsPresent) {
        h.ApplyGrain = Bit(r) != 0;
        if (h.ApplyGrain) h.ReadFilmGrain(r, s);
    }
    h.HeaderBits = r.Position();
    return h;
}

void Av1FrameHeader::ReadTileInfo(Av1BitReader& r, const Av1SequenceHeader& s) {
    const int sbShift = s.Use128x128Superblock ? 5 : 4;
    const std::int64_t sbCols = (MiCols + (1 << sbShift) - 1) >> sbShift;
    const std::int64_t sbRows = (MiRows + (1 << sbShift) - 1) >> sbShift;
    // The tile limits of 4096 samples in width and 4096 * 2304 in area, counted in superblocks: 64
    // and 2304 for size 64, 32 and 576 for size 128.
    const std::int64_t maxTileWidthSb = 4096 >> (sbShift + 2);
    std::int64_t maxTileAreaSb = std::int64_t{4096 * 2304} >> (s.Use128x128Superblock ? 14 : 12);
    const std::int32_t minLog2TileCols = TileLog2(maxTileWidthSb, sbCols);
    const std::int32_t maxLog2TileCols = TileLog2(1, std::min<std::int64_t>(sbCols, 64));
    const std::int32_t maxLog2TileRows = TileLog2(1, std::min<std::int64_t>(sbRows, 64));
    const std::int32_t minLog2Tiles = std::max(minLog2TileCols, TileLog2(maxTileAreaSb, sbRows * sbCols));
    MiColStarts.clear();
    MiRowStarts.clear();
    if (Bit(r)) {
        TileColsLog2 = minLog2TileCols;
        while (TileColsLog2 < maxLog2TileCols && Bit(r)) ++TileColsLog2;
        // Rounding up can yield fewer tiles than 1 << TileColsLog2: 5 superblocks at log2 2 get
        // width 2 and start at 0, 2 and 4, which makes 3 tiles.
        const std::int64_t breite = (sbCols + (std::int64_t{1} << TileColsLog2) - 1) >> TileColsLog2;
        for (std::int64_t sb = 0; sb < sbCols; sb += breite) MiColStarts.push_back(static_cast<std::int32_t>(sb << sbShift));
        TileRowsLog2 = std::max(minLog2Tiles - TileColsLog2, 0);
        while (TileRowsLog2 < maxLog2TileRows && Bit(r)) ++TileRowsLog2;
        const std::int64_t hoehe = (sbRows + (std::int64_t{1} << TileRowsLog2) - 1) >> TileRowsLog2;
        for (std::int64_t sb = 0; sb < sbRows; sb += hoehe) MiRowStarts.push_back(static_cast<std::int32_t>(sb << sbShift));
    } else {
        std::int64_t breitest = 0;
        for (std::int64_t sb = 0; sb < sbCols;) {
            MiColStarts.push_back(static_cast<std::int32_t>(sb << sbShift));
            // The bound is the smaller of what remains and the limit, and the coded value stays
            // below it, so a tile is at least one superblock wide and cannot pass the frame edge.
            const std::int64_t groesse =
                r.ReadNonSymmetric(static_cast<std::uint32_t>(std::min(sbCols - sb, maxTileWidthSb))) + 1;
            breitest = std::max(breitest, groesse);
            sb += groesse;
        }
        TileColsLog2 = TileLog2(1, static_cast<std::int64_t>(MiColStarts.size()));
        maxTileAreaSb = minLog2Tiles > 0 ? (sbRows * sbCols) >> (minLog2Tiles + 1) : sbRows * sbCols;
        // Divides the area by the widest column so that the widest tiles respect it. For 100 x 60
        // superblocks of size 64, minLog2Tiles is 2, the area 6000 >> 3 = 750, and a widest column
        // of 50 allows 15 rows.
        const std::int64_t maxTileHeightSb = std::max<std::int64_t>(maxTileAreaSb / breitest, 1);
        for (std::int64_t sb = 0; sb < sbRows;) {
            MiRowStarts.push_back(static_cast<std::int32_t>(sb << sbShift));
            sb += r.ReadNonSymmetric(static_cast<std::uint32_t>(std::min(sbRows - sb, maxTileHeightSb))) + 1;
        }
        TileRowsLog2 = TileLog2(1, static_cast<std::int64_t>(MiRowStarts.size()));
    }
    TileCols = static_cast<std::int32_t>(MiColStarts.size());
    TileRows = static_cast<std::int32_t>(MiRowStarts.size());
    // The closing entry lets tile i span from entry i to entry i + 1; it is added after the tiles
    // are counted.
    MiColStarts.push_back(MiCols);
    MiRowStarts.push_back(MiRows);
    if (TileColsLog2 > 0 || TileRowsLog2 > 0) {
        ContextUpdateTileId = static_cast<std::int32_t>(r.Read(TileRowsLog2 + TileColsLog2));
        TileSizeBytes = static_cast<std::int32_t>(r.Read(2)) + 1;
    } else {
        ContextUpdateTileId = 0;
        TileSizeBytes = 0;
    }
}

// An absent delta costs one 0 bit; otherwise seven bits including the sign give -64 to 63.
std::int32_t Av1FrameHeader::ReadDeltaQ(Av1BitReader& r) { return r.Read(1) ? r.ReadSigned(7) : 0; }

void Av1FrameHeader::ReadQuantizationParams(Av1BitReader& r, const Av1SequenceHeader& s) {
    BaseQIdx = static_cast<std::int32_t>(r.Read(8));
    DeltaQYDc = ReadDeltaQ(r);
    if (!s.Monochrome) {
        const bool diffUv = s.SeparateUvDeltaQ && Bit(r);
        DeltaQUDc = ReadDeltaQ(r);
        DeltaQUAc = ReadDeltaQ(r);
        if (diffUv) {
            DeltaQVDc = ReadDeltaQ(r);
            DeltaQVAc = ReadDeltaQ(r);
        } else {
            DeltaQVDc = DeltaQUDc;
            DeltaQVAc = DeltaQUAc;
        }
    } else {
        DeltaQUDc = DeltaQUAc = DeltaQVDc = DeltaQVAc = 0;
    }
    UsingQmatrix = Bit(r) != 0;
    if (UsingQmatrix) {
        QmY = static_cast<std::int32_t>(r.Read(4));
        QmU = static_cast<std::int32_t>(r.Read(4));
        QmV = s.SeparateUvDeltaQ ? static_cast<std::int32_t>(r.Read(4)) : QmU;
    }
}

void Av1FrameHeader::ReadSegmentationParams(Av1BitReader& r) {
    Segmentation = Av1Segmentation{};
    // No primary reference frame exists, so the update flags are implied and the features follow
    // the enable bit directly.
    Segmentation.Enabled = Bit(r) != 0;
    if (!Segmentation.Enabled) return;
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            const bool an = Bit(r) != 0;
            Segmentation.FeatureEnabled[i][j] = an;
            if (!an) continue;
            const int bits = SegmentationFeatureBits[j];
            const int max = SegmentationFeatureMax[j];
            std::int32_t wert;
            if (SegmentationFeatureSigned[j]) wert = std::clamp(r.ReadSigned(1 + bits), -max, max);
            else wert = std::clamp(static_cast<std::int32_t>(r.Read(bits)), 0, max);
            Segmentation.FeatureData[i][j] = wert;
        }
    }
}

bool Av1FrameHeader::IsCodedLossless() const {
    for (int i = 0; i < 8; ++i) {
        int q = BaseQIdx;
        // A segment can reach 0 on its own: base 10 with a delta of -10 or lower gives 0. Without
        // segmentation all eight passes test BaseQIdx.
        if (Segmentation.Enabled && Segmentation.FeatureEnabled[i][0])
            q = std::clamp(BaseQIdx + Segmentation.FeatureData[i][0], 0, 255);
        if (q != 0) return false;
    }
    return DeltaQYDc == 0 && DeltaQUDc == 0 && DeltaQUAc == 0 && DeltaQVDc == 0 && DeltaQVAc == 0;
}

void Av1FrameHeader::ReadLoopFilterParams(Av1BitReader& r, int numPlanes) {
    LoopFilterLevel = {};
    LoopFilterRefDeltas = {1, 0, 0, 0, -1, 0, -1, -1};
    LoopFilterLevel[0] = static_cast<std::int32_t>(r.Read(6));
    LoopFilterLevel[1] = static_cast<std::int32_t>(r.Read(6));
    // Chroma levels are coded only when a luma level is non-zero; otherwise they keep the 0 set
    // above.
    if (numPlanes > 1 && (LoopFilterLevel[0] || LoopFilterLevel[1])) {
        LoopFilterLevel[2] = static_cast<std::int32_t>(r.Read(6));
        LoopFilterLevel[3] = static_cast<std::int32_t>(r.Read(6));
    }
    LoopFilterSharpness = static_cast<std::int32_t>(r.Read(3));
    LoopFilterDeltaEnabled = Bit(r) != 0;
    if (LoopFilterDeltaEnabled && Bit(r)) {
        for (auto& d : LoopFilterRefDeltas)
            if (Bit(r)) d = r.ReadSigned(7);
        // Mode deltas apply to inter blocks, so they are read and dropped.
        for (int i = 0; i < 2; ++i)
            if (Bit(r)) r.ReadSigned(7);
    }
}

void Av1FrameHeader::ReadCdefParams(Av1BitReader& r, int numPlanes) {
    CdefDamping = static_cast<std::int32_t>(r.Read(2)) + 3;
    CdefBits = static_cast<std::int32_t>(r.Read(2));
    const int n = 1 << CdefBits;
    CdefYPriStrength.assign(n, 0);
    CdefYSecStrength.assign(n, 0);
    CdefUvPriStrength.assign(n, 0);
    CdefUvSecStrength.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        CdefYPriStrength[i] = static_cast<std::int32_t>(r.Read(4));
        CdefYSecStrength[i] = static_cast<std::int32_t>(r.Read(2));
        // The two bits stand for the strengths 0, 1, 2 and 4.
        if (CdefYSecStrength[i] == 3) CdefYSecStrength[i] = 4;
        if (numPlanes > 1) {
            CdefUvPriStrength[i] = static_cast<std::int32_t>(r.Read(4));
            CdefUvSecStrength[i] = static_cast<std::int32_t>(r.Read(2));
            if (CdefUvSecStrength[i] == 3) CdefUvSecStrength[i] = 4;
        }
    }
}

void Av1FrameHeader::ReadRestorationParams(Av1BitReader& r, const Av1SequenceHeader& s, int numPlanes) {
    FrameRestorationType = {0, 0, 0};
    LoopRestorationSize = {0, 0, 0};
    bool irgendeine = false, chroma = false;
    for (int i = 0; i < numPlanes; ++i) {
        FrameRestorationType[i] = RemapLrType[r.Read(2)];
        if (FrameRestorationType[i] != 0) {
            irgendeine = true;
            if (i > 0) chroma = true;
        }
    }
    if (!irgendeine) return;
    int shift;
    if (s.Use128x128Superblock) {
        // Units are 64, 128 or 256 samples for shift 0, 1 or 2; with 128 superblocks the size 64
        // is not available, so shift starts at 1.
        shift = Bit(r) + 1;
    } else {
        shift = Bit(r);
        if (shift) shift += Bit(r);
    }
    LoopRestorationSize[0] = 256 >> (2 - shift);
    const int uvShift = (s.SubsamplingX && s.SubsamplingY && chroma) ? Bit(r) : 0;
    LoopRestorationSize[1] = LoopRestorationSize[0] >> uvShift;
    LoopRestorationSize[2] = LoopRestorationSize[0] >> uvShift;
}

// The counts are decoded because they set the length of what follows; a wrong length would spoil
// HeaderBits.
void Av1FrameHeader::ReadFilmGrain(Av1BitReader& r, const Av1SequenceHeader& s) {
    // Read past only: grain is not synthesised. A key frame always carries fresh parameters.
    r.Skip(16);
    const int yPunkte = static_cast<int>(r.Read(4));
    r.Skip(16 * yPunkte);
    const bool ausLuma = s.Monochrome ? false : Bit(r) != 0;
    int cbPunkte = 0, crPunkte = 0;
    if (!(s.Monochrome || ausLuma || (s.SubsamplingX == 1 && s.SubsamplingY == 1 && yPunkte == 0))) {
        cbPunkte = static_cast<int>(r.Read(4));
        r.Skip(16 * cbPunkte);
        crPunkte = static_cast<int>(r.Read(4));
        r.Skip(16 * crPunkte);
    }
    r.Skip(2);
    const int lag = static_cast<int>(r.Read(2));
    // Autoregression coefficients per plane: lag 3 gives 24, and chroma has a 25th for the luma
    // share when luma has points.
    const int lumaPos = 2 * lag * (lag + 1);
    int chromaPos = lumaPos;
    if (yPunkte) {
        chromaPos = lumaPos + 1;
        r.Skip(8 * lumaPos);
    }
    if (ausLuma || cbPunkte) r.Skip(8 * chromaPos);
    if (ausLuma || crPunkte) r.Skip(8 * chromaPos);
    r.Skip(2 + 2);
    if (cbPunkte) r.Skip(8 + 8 + 9);
    if (crPunkte) r.Skip(8 + 8 + 9);
    r.Skip(1 + 1);
}

}  // namespace orvane::bilder::av1
