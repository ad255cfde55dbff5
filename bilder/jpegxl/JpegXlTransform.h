#pragma once

#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlSqueezeParams.h"

namespace orvane::bilder {

// One modular transform as read: 0 reversible colour transform, 1 palette, 2 squeeze.
struct JpegXlTransform {
    std::int32_t Kind = 0;
    std::int32_t First = 0;
    std::int32_t RctType = 6;
    std::int32_t Count = 3;
    std::int32_t Colours = 256;
    std::int32_t Deltas = 0;
    std::int32_t DeltaPredictor = 0;
    std::vector<JpegXlSqueezeParams> Steps;
};

}  // namespace orvane::bilder
