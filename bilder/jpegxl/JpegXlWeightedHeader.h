#pragma once

#include <array>
#include <cstdint>

#include "bilder/jpegxl/JpegXlBitReader.h"

namespace orvane::bilder {

// Parameters of the self-correcting weighted predictor; the defaults are those of ISO/IEC 18181-1.
struct JpegXlWeightedHeader {
    std::int32_t P1 = 16, P2 = 10;
    std::array<std::int32_t, 5> P3 = {7, 7, 7, 0, 0};  // p3a .. p3e
    std::array<std::int32_t, 4> W = {13, 12, 12, 12};

    static JpegXlWeightedHeader Read(JpegXlBitReader& reader);
};

}  // namespace orvane::bilder
