#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "bilder/jpegxl/JpegXlBlendInfo.h"
#include "bilder/jpegxl/JpegXlLoopFilter.h"

namespace orvane::bilder {

// One frame header of ISO/IEC 18181-1; fresh values are those of an all-default header.
struct JpegXlFrameHeader {
    static constexpr std::uint64_t Rauschen = 1, Flicken = 2, Kurven = 16, NutztLfRahmen = 32;

    std::int32_t FrameType = 0;  // 0 regular, 1 LF frame, 2 reference only, 3 skip progressive
    std::int32_t Encoding = 0;   // 0 VarDCT, 1 modular
    std::uint64_t Flags = 0;
    std::int32_t ColourTransform = 0;  // 0 XYB, 1 YCbCr, 2 none
    std::int32_t HShift[3] = {0, 0, 0};
    std::int32_t VShift[3] = {0, 0, 0};
    std::int32_t Upsampling = 1;
    std::vector<std::int32_t> EcUpsampling;
    std::int32_t GroupSizeShift = 1;
    std::int32_t XQmScale = 3;
    std::int32_t BQmScale = 2;
    std::int32_t NumPasses = 1;
    std::vector<std::int32_t> PassShifts = {0};
    std::vector<std::int32_t> Downsample;
    std::vector<std::int32_t> LastPass;
    std::int32_t LfLevel = 0;
    bool HaveCrop = false;
    std::int32_t X0 = 0;
    std::int32_t Y0 = 0;
    std::int32_t CropWidth = 0;
    std::int32_t CropHeight = 0;
    bool NotFullFrame = false;
    JpegXlBlendInfo Blending;
    std::vector<JpegXlBlendInfo> EcBlending;
    std::int32_t Duration = 0;
    bool IsLast = true;
    std::int32_t SaveAsReference = 0;
    bool SaveBeforeColourTransform = false;
    JpegXlLoopFilter Restoration;

    // (maxShift, minShift) of the channels a modular group of this pass holds.
    static std::pair<std::int32_t, std::int32_t> DownsamplingBracket(const JpegXlFrameHeader& header, std::int32_t pass);
};

}  // namespace orvane::bilder
