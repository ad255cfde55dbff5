#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "bilder/RgbaImage.h"
#include "plattform/Datensatz.h"

namespace orvane::bilder {

// The animation decoders keep at most this many frames, beside their pixel budget; later frames
// are dropped as those past the budget are. A file of tiny frames would otherwise cost per-frame
// bookkeeping and work without end while its pixels stay far below the budget.
inline constexpr std::size_t HoechsteAnimationsFrames = 4096;

// One fully composed frame of the whole canvas; 0 ms means no delay was given.
struct AnimationFrame {
    std::shared_ptr<const RgbaImage> Image;
    std::int32_t DelayMilliseconds = 0;
    ORVANE_DATENSATZ(AnimationFrame, Image, DelayMilliseconds)
};

}  // namespace orvane::bilder
