#pragma once

#include <cstddef>
#include <cstdint>

#include "plattform/Datensatz.h"

namespace orvane::bilder::hevc {

// What the intra decoder keeps of a picture parameter set (H.265 7.3.2.3.1); tile layout,
// scaling lists and the extensions are read past or not read.
struct HevcPictureParameterSet {
    std::int32_t PicParameterSetId = 0;
    std::int32_t SeqParameterSetId = 0;
    bool DependentSliceSegmentsEnabled = false;
    bool OutputFlagPresent = false;
    std::int32_t NumExtraSliceHeaderBits = 0;
    bool SignDataHidingEnabled = false;
    bool CabacInitPresent = false;
    std::int32_t InitQp = 26;
    bool ConstrainedIntraPred = false;
    bool TransformSkipEnabled = false;
    bool CuQpDeltaEnabled = false;
    std::int32_t DiffCuQpDeltaDepth = 0;
    std::int32_t CbQpOffset = 0;
    std::int32_t CrQpOffset = 0;
    bool SliceChromaQpOffsetsPresent = false;
    bool TransquantBypassEnabled = false;
    bool TilesEnabled = false;
    bool EntropyCodingSyncEnabled = false;
    bool LoopFilterAcrossSlices = false;
    bool DeblockingOverrideEnabled = false;
    bool DeblockingDisabled = false;
    std::int32_t Log2ParallelMergeLevel = 2;
    bool SliceSegmentHeaderExtensionPresent = false;

    // Outside equality: whether scaling_list_data() was present, which the decoder refuses.
    bool ScalingListDataPresent = false;
    // Outside equality: pps_beta_offset_div2 and pps_tc_offset_div2 (0 when absent), the
    // deblocking offsets that a slice takes unless it overrides them.
    std::int32_t BetaOffsetDiv2 = 0;
    std::int32_t TcOffsetDiv2 = 0;

    // A whole NAL unit as stored, 2-byte header included.
    static HevcPictureParameterSet Parse(const std::uint8_t* nal, std::size_t laenge);

    ORVANE_DATENSATZ(HevcPictureParameterSet, PicParameterSetId, SeqParameterSetId, DependentSliceSegmentsEnabled,
                     OutputFlagPresent, NumExtraSliceHeaderBits, SignDataHidingEnabled, CabacInitPresent, InitQp,
                     ConstrainedIntraPred, TransformSkipEnabled, CuQpDeltaEnabled, DiffCuQpDeltaDepth, CbQpOffset,
                     CrQpOffset, SliceChromaQpOffsetsPresent, TransquantBypassEnabled, TilesEnabled,
                     EntropyCodingSyncEnabled, LoopFilterAcrossSlices, DeblockingOverrideEnabled,
                     DeblockingDisabled, Log2ParallelMergeLevel, SliceSegmentHeaderExtensionPresent)
};

}  // namespace orvane::bilder::hevc
