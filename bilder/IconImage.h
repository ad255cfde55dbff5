#pragma once

#include <cstdint>
#include <memory>

#include "bilder/RgbaImage.h"
#include "plattform/Datensatz.h"

namespace orvane::bilder {

// One entry of an icon or cursor file; the hotspot is 0 for icons.
struct IconImage {
    std::shared_ptr<const RgbaImage> Image;
    std::int32_t HotspotX = 0;
    std::int32_t HotspotY = 0;
    ORVANE_DATENSATZ(IconImage, Image, HotspotX, HotspotY)
};

}  // namespace orvane::bilder
