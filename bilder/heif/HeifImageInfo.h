#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bilder/Rgba64Image.h"
#include "bilder/RgbaImage.h"
#include "bilder/av1/Av1Configuration.h"
#include "bilder/av1/Av1SequenceHeader.h"
#include "bilder/hevc/HevcSequenceParameterSet.h"

namespace orvane::bilder::heif {

// What HeifDecoder::Parse found in a file: the primary item, its pixels where they decoded, and
// a German status saying what was parsed and, without pixels, why not.
struct HeifImageInfo {
    std::int32_t PrimaryItemId = 0;
    // The item's ispe size; a composed grid and a decoded AV1 item give the produced image's.
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::string ItemType;
    bool Decoded = false;
    std::optional<RgbaImage> Image;  // straight alpha, with the alpha auxiliary applied
    std::string Status;
    std::optional<hevc::HevcSequenceParameterSet> HevcSps;
    std::int32_t BitstreamLength = 0;  // summed extents of the first iloc box
    std::optional<av1::Av1SequenceHeader> Av1Sequence;
    std::optional<av1::Av1Configuration> Av1Config;
    std::optional<RgbaImage> DepthImage;
    std::optional<Rgba64Image> Image64;  // only for sources above 8 bits
};

}  // namespace orvane::bilder::heif
