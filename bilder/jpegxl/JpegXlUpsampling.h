#pragma once

// The non-separable 2×, 4× and 8× upsampling of ISO/IEC 18181-1 (image header, upsampling
// weights): each output sample is a weighted sum over the 5 × 5 window around its input sample,
// clamped to that window's range.

#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlImageInfo.h"

namespace orvane::bilder {

class JpegXlUpsampling {
public:
    // The custom weights of the image header (15, 55 or 210 values for 2, 4, 8) or null.
    static std::vector<float> Upsample(const std::vector<float>& plane, std::int64_t width, std::int64_t height,
                                       std::int64_t stride, std::int32_t factor, std::int64_t outputWidth,
                                       std::int64_t outputHeight, const std::vector<float>* weights);
    static std::int64_t Spiegel(std::int64_t i, std::int64_t n) noexcept;
};

}  // namespace orvane::bilder
