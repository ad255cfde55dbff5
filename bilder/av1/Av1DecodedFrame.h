#pragma once

// The planes of one decoded AV1 frame with what the colour conversion needs to read them. The
// planes are padded to the mode-info grid; Width and Height are the frame's visible size.

#include <cstdint>
#include <vector>

#include "bilder/av1/Av1FramePlane.h"

namespace orvane::bilder::av1 {

class Av1DecodedFrame {
public:
    std::vector<Av1FramePlane> Planes;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t BitDepth = 8;
    std::int32_t SubsamplingX = 1;
    std::int32_t SubsamplingY = 1;
    bool Monochrome = false;
    std::int32_t MatrixCoefficients = 2;
    bool FullRangeColor = false;
};

}  // namespace orvane::bilder::av1
