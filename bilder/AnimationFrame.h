#pragma once

#include <cstdint>
#include <memory>

#include "bilder/RgbaImage.h"
#include "plattform/Datensatz.h"

namespace orvane::bilder {

// One fully composed frame of the whole canvas; 0 ms means no delay was given.
struct AnimationFrame {
    std::shared_ptr<const RgbaImage> Image;
    std::int32_t DelayMilliseconds = 0;
    ORVANE_DATENSATZ(AnimationFrame, Image, DelayMilliseconds)
};

}  // namespace orvane::bilder
