#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "plattform/Datensatz.h"

namespace orvane::bilder::hevc {

struct HevcSequenceParameterSet;
struct HevcPictureParameterSet;

// The slice segment header (H.265 7.3.6.1) as far as an intra picture needs it.
struct HevcSliceHeader {
    std::int32_t SliceType = 2;
    bool FirstSliceSegmentInPic = true;
    bool SaoLuma = false;
    bool SaoChroma = false;
    std::int32_t SliceQpY = 26;
    std::int32_t CabacDataByteOffset = 0;
    std::shared_ptr<const std::vector<std::int32_t>> EntryPointOffsets;

    // Outside the printed form and equality, kept for reconstruction and the in-loop filters:
    // the slice's chroma QP offsets (added to the PPS's), and the deblocking switch and offsets
    // in force for the slice (the PPS's unless the slice overrides them, 7.4.7.1).
    std::int32_t SliceCbQpOffset = 0;
    std::int32_t SliceCrQpOffset = 0;
    bool DeblockingDisabled = false;
    std::int32_t BetaOffsetDiv2 = 0;
    std::int32_t TcOffsetDiv2 = 0;

    bool IsIntra() const { return SliceType == 2; }

    // A whole slice segment NAL unit as stored, 2-byte header included.
    static HevcSliceHeader Parse(const std::uint8_t* nal, std::size_t laenge, const HevcSequenceParameterSet* sps,
                                 const HevcPictureParameterSet* pps);

    static std::int32_t CeilLog2(std::int64_t n);

    ORVANE_DATENSATZ(HevcSliceHeader, SliceType, FirstSliceSegmentInPic, SaoLuma, SaoChroma, SliceQpY,
                     CabacDataByteOffset, EntryPointOffsets)
    ORVANE_BERECHNET(IsIntra())
};

}  // namespace orvane::bilder::hevc
