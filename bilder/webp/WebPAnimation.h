#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bilder/AnimationFrame.h"

namespace orvane::bilder {

// A WebP file as fully composed canvases; LoopCount is the stored count (0 = endless), and 0 for
// a still image.
struct WebPAnimation {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::shared_ptr<const std::vector<AnimationFrame>> Frames;
    std::int32_t LoopCount = 0;
    ORVANE_DATENSATZ(WebPAnimation, Width, Height, Frames, LoopCount)
};

}  // namespace orvane::bilder
