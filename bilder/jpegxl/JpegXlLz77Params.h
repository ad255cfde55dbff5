#pragma once

#include <cstdint>

#include "bilder/jpegxl/JpegXlHybridUintConfig.h"

namespace orvane::bilder {

// LZ77 settings of one histogram set; tokens from MinSymbol on start a copy.
struct JpegXlLz77Params {
    bool Enabled = false;
    std::int32_t MinSymbol = 1 << 20;
    std::int32_t MinLength = 0;
    JpegXlHybridUintConfig LengthConfig;
    std::int32_t DistanceContext = 0;  // cluster of the extra, last context
};

}  // namespace orvane::bilder
