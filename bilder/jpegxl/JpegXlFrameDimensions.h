/*
 * Carries the counts that From derives from a frame's size and header; the two totals are
 * multiplied out of the stored fields on request.
 */
#pragma once

#include <cstdint>

#include "bilder/jpegxl/JpegXlFrameHeader.h"
#include "plattform/Datensatz.h"

namespace orvane::bilder {

// Group, LF-group and block counts of a frame.
struct JpegXlFrameDimensions {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Side of a square group in samples; 256 matches the header's default GroupSizeShift of 1.
    std::int32_t GroupDim = 256;
    std::int32_t GroupsX = 0;
    std::int32_t GroupsY = 0;
    std::int32_t DcGroupsX = 0;
    std::int32_t DcGroupsY = 0;
    // Blocks of 8 samples, a multiple of 1 << the largest channel shift.
    std::int32_t BlocksX = 0;
    std::int32_t BlocksY = 0;

    std::int32_t NumGroups() const noexcept { return GroupsX * GroupsY; }
    std::int32_t NumDcGroups() const noexcept { return DcGroupsX * DcGroupsY; }

    static JpegXlFrameDimensions From(std::int32_t frameWidth, std::int32_t frameHeight, const JpegXlFrameHeader& header);

    ORVANE_DATENSATZ(JpegXlFrameDimensions, Width, Height, GroupDim, GroupsX, GroupsY, DcGroupsX, DcGroupsY, BlocksX,
                     BlocksY)
    ORVANE_BERECHNET(NumGroups(), NumDcGroups())
};

}  // namespace orvane::bilder
