#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "plattform/Datensatz.h"

namespace orvane::bilder::hevc {

class HevcBitReader;

// What the intra decoder keeps of a sequence parameter set (H.265 7.3.2.2); profile, level, VUI
// and the extensions are read past or not read. Nothing is checked against a profile here: the
// picture decoder refuses what it cannot decode.
struct HevcSequenceParameterSet {
    std::int32_t VideoParameterSetId = 0;
    std::int32_t MaxSubLayersMinus1 = 0;
    std::int32_t SeqParameterSetId = 0;
    std::int32_t ChromaFormatIdc = 1;
    std::int32_t PicWidthInLumaSamples = 0;
    std::int32_t PicHeightInLumaSamples = 0;
    std::int32_t BitDepthLuma = 8;
    std::int32_t BitDepthChroma = 8;
    std::int32_t Log2MaxPocLsb = 4;
    std::int32_t Log2MinCbSize = 3;
    std::int32_t Log2CtbSize = 4;
    std::int32_t Log2MinTbSize = 2;
    std::int32_t Log2MaxTbSize = 2;
    std::int32_t MaxTransformHierarchyDepthIntra = 0;
    std::int32_t MaxTransformHierarchyDepthInter = 0;
    bool ScalingListEnabled = false;
    bool AmpEnabled = false;
    bool SampleAdaptiveOffsetEnabled = false;
    bool PcmEnabled = false;
    std::int32_t NumShortTermRefPicSets = 0;
    bool TemporalMvpEnabled = false;
    bool StrongIntraSmoothingEnabled = false;
    bool SeparateColourPlane = false;

    // Kept for reading past reference picture syntax in slice headers; outside equality.
    std::vector<std::int32_t> ShortTermDeltaCounts;
    bool LongTermRefPicsPresent = false;
    std::int32_t NumLongTermRefPicsSps = 0;

    // A whole NAL unit as stored, 2-byte header included.
    static HevcSequenceParameterSet Parse(const std::uint8_t* nal, std::size_t laenge);

    // st_ref_pic_set(idx) of 7.3.7; returns NumDeltaPocs of the set read.
    static std::int32_t ReadShortTermRefPicSet(HevcBitReader& leser, std::int32_t idx, std::int32_t anzahl,
                                               const std::vector<std::int32_t>& bisher);

    ORVANE_DATENSATZ(HevcSequenceParameterSet, VideoParameterSetId, MaxSubLayersMinus1, SeqParameterSetId,
                     ChromaFormatIdc, PicWidthInLumaSamples, PicHeightInLumaSamples, BitDepthLuma, BitDepthChroma,
                     Log2MaxPocLsb, Log2MinCbSize, Log2CtbSize, Log2MinTbSize, Log2MaxTbSize,
                     MaxTransformHierarchyDepthIntra, MaxTransformHierarchyDepthInter, ScalingListEnabled,
                     AmpEnabled, SampleAdaptiveOffsetEnabled, PcmEnabled, NumShortTermRefPicSets,
                     TemporalMvpEnabled, StrongIntraSmoothingEnabled, SeparateColourPlane)
};

}  // namespace orvane::bilder::hevc
