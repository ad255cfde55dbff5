/*
 * Holds the decoded header as plain public fields with defaults, built by the static Parse. The
 * Read members are steps of that one pass over the bits: each expects the reader at the start of
 * its own section and the fields of earlier sections already filled.
 */
#pragma once

// The uncompressed header of the one frame of a still image with a reduced still-picture
// sequence header: always a shown key frame without references.

#include <array>
#include <cstdint>
#include <vector>

#include "bilder/av1/Av1Segmentation.h"
#include "bilder/av1/Av1SequenceHeader.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::av1 {

class Av1BitReader;

class Av1FrameHeader {
public:
    // No parsing step changes FrameType, FrameIsIntra or PrimaryRefFrame: the defaults describe a
    // key frame, and 7 stands for no primary reference frame.
    std::int32_t FrameType = 0;
    bool FrameIsIntra = true;
    std::int32_t PrimaryRefFrame = 7;
    bool DisableCdfUpdate = false;
    bool AllowScreenContentTools = false;
    bool AllowIntrabc = false;
    std::int32_t FrameWidth = 0;
    std::int32_t FrameHeight = 0;
    // Width after superres; FrameWidth is the coded width, and the two match without scaling.
    std::int32_t UpscaledWidth = 0;
    std::int32_t RenderWidth = 0;
    std::int32_t RenderHeight = 0;
    std::int32_t MiCols = 0;
    std::int32_t MiRows = 0;
    std::int32_t TileCols = 0;
    std::int32_t TileRows = 0;
    std::int32_t TileColsLog2 = 0;
    std::int32_t TileRowsLog2 = 0;
    // Tile starts in 4x4 units with the frame end as last entry, so one longer than TileCols; the
    // row list works alike.
    std::vector<std::int32_t> MiColStarts;
    std::vector<std::int32_t> MiRowStarts;
    std::int32_t ContextUpdateTileId = 0;
    std::int32_t TileSizeBytes = 0;
    std::int32_t BaseQIdx = 0;
    std::int32_t DeltaQYDc = 0;
    std::int32_t DeltaQUDc = 0;
    std::int32_t DeltaQUAc = 0;
    std::int32_t DeltaQVDc = 0;
    std::int32_t DeltaQVAc = 0;
    bool UsingQmatrix = false;
    std::int32_t QmY = 0;
    std::int32_t QmU = 0;
    std::int32_t QmV = 0;
    Av1Segmentation Segmentation;
    bool DeltaQPresent = false;
    std::int32_t DeltaQRes = 0;
    bool DeltaLfPresent = false;
    std::int32_t DeltaLfRes = 0;
    bool DeltaLfMulti = false;
    bool CodedLossless = false;
    bool AllLossless = false;
    std::array<std::int32_t, 4> LoopFilterLevel{};
    std::int32_t LoopFilterSharpness = 0;
    bool LoopFilterDeltaEnabled = false;
    std::array<std::int32_t, 8> LoopFilterRefDeltas{1, 0, 0, 0, -1, 0, -1, -1};
    std::int32_t CdefDamping = 3;
    std::int32_t CdefBits = 0;
    // Four parallel lists with 1 << CdefBits entries after Parse, from 1 to 8.
    std::vector<std::int32_t> CdefYPriStrength;
    std::vector<std::int32_t> CdefYSecStrength;
    std::vector<std::int32_t> CdefUvPriStrength;
    std::vector<std::int32_t> CdefUvSecStrength;
    std::vector<std::int32_t> FrameRestorationType;
    std::vector<std::int32_t> LoopRestorationSize;
    // 0 uses 4x4 transforms alone, 1 the largest that fits, 2 a choice per block.
    std::int32_t TxMode = 0;
    bool ReducedTxSet = false;
    bool ApplyGrain = false;
    // Bits used by the header, not rounded up to a byte.
    std::int64_t HeaderBits = 0;

    // The payload of the frame (or frame header) OBU.
    static Av1FrameHeader Parse(plattform::ByteSicht payload, const Av1SequenceHeader* sequence);

    void ReadTileInfo(Av1BitReader& r, const Av1SequenceHeader& s);
    void ReadQuantizationParams(Av1BitReader& r, const Av1SequenceHeader& s);
    static std::int32_t ReadDeltaQ(Av1BitReader& r);
    void ReadSegmentationParams(Av1BitReader& r);
    // Meaningful once the quantizer and segmentation sections have been read.
    bool IsCodedLossless() const;
    void ReadLoopFilterParams(Av1BitReader& r, int numPlanes);
    void ReadCdefParams(Av1BitReader& r, int numPlanes);
    void ReadRestorationParams(Av1BitReader& r, const Av1SequenceHeader& s, int numPlanes);
    // The smallest k with blkSize << k >= target, at most 32.
    static std::int32_t TileLog2(std::int64_t blkSize, std::int64_t target);

private:
    void ReadFilmGrain(Av1BitReader& r, const Av1SequenceHeader& s);
};

}  // namespace orvane::bilder::av1
