#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bilder/AnimationFrame.h"

namespace orvane::bilder {

// Frames in display order, each of the canvas size; LoopCount 0 = endless or no animation control.
struct ApngAnimation {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::shared_ptr<const std::vector<AnimationFrame>> Frames;
    std::int32_t LoopCount = 0;
    ORVANE_DATENSATZ(ApngAnimation, Width, Height, Frames, LoopCount)
};

}  // namespace orvane::bilder
