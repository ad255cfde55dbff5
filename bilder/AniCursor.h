#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bilder/RgbaImage.h"
#include "plattform/Datensatz.h"

namespace orvane::bilder {

// One frame of an animated cursor; display time in jiffies of 1/60 s as stored.
struct AniFrame {
    std::shared_ptr<const RgbaImage> Image;
    std::int32_t HotspotX = 0;
    std::int32_t HotspotY = 0;
    std::int32_t DisplayJiffies = 0;
    ORVANE_DATENSATZ(AniFrame, Image, HotspotX, HotspotY, DisplayJiffies)
};

// Frames in file order and the play sequence as frame indices.
struct AniCursor {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::shared_ptr<const std::vector<AniFrame>> Frames;
    std::shared_ptr<const std::vector<std::int32_t>> Sequence;
    ORVANE_DATENSATZ(AniCursor, Width, Height, Frames, Sequence)
};

}  // namespace orvane::bilder
