#pragma once

#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlModularChannel.h"
#include "bilder/jpegxl/JpegXlTransform.h"

namespace orvane::bilder {

// The channels of one modular stream or frame, with the transforms applied to them so far.
struct JpegXlModularImage {
    std::vector<JpegXlModularChannel> Channels;
    std::vector<JpegXlTransform> Transforms;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t BitDepth = 8;
    std::int32_t MetaChannels = 0;
};

}  // namespace orvane::bilder
