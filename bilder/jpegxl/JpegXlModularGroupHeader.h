/*
 * Carries the header values of one modular stream to the frame code, which consults them when
 * undoing transforms.
 */
#pragma once

#include <vector>

#include "bilder/jpegxl/JpegXlTransform.h"
#include "bilder/jpegxl/JpegXlWeightedHeader.h"

namespace orvane::bilder {

struct JpegXlModularGroupHeader {
    JpegXlWeightedHeader Weighted;
    std::vector<JpegXlTransform> Transforms;
    bool UseGlobalTree = false;
};

}  // namespace orvane::bilder
