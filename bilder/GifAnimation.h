#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bilder/AnimationFrame.h"

namespace orvane::bilder {

// LoopCount is the loop extension's count (0 = endless), or 0 without one; HasLoopExtension tells
// the two apart.
struct GifAnimation {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::shared_ptr<const std::vector<AnimationFrame>> Frames;
    std::int32_t LoopCount = 0;
    bool HasLoopExtension = false;
    ORVANE_DATENSATZ(GifAnimation, Width, Height, Frames, LoopCount, HasLoopExtension)
};

}  // namespace orvane::bilder
