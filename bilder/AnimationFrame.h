#pragma once

#include <cstdint>
#include <memory>

#include "bilder/RgbaImage.h"
#include "plattform/Datensatz.h"

namespace orvane::bilder {

// What one frame costs against the pixel budget of the animation decoders: its canvas pixels,
// but at least as much as a 64 × 64 canvas, since every frame is a record with an image of its
// own. A file of countless tiny frames thus stops at the budget like one of large frames (at most
// 7,812 frames within 32,000,000 pixels), while 5,000 small frames all decode.
inline constexpr std::int64_t MindestFramekosten = 4096;
inline constexpr std::int64_t Framekosten(std::int64_t leinwandPixel) {
    return leinwandPixel > MindestFramekosten ? leinwandPixel : MindestFramekosten;
}

// One fully composed frame of the whole canvas; 0 ms means no delay was given.
struct AnimationFrame {
    std::shared_ptr<const RgbaImage> Image;
    std::int32_t DelayMilliseconds = 0;
    ORVANE_DATENSATZ(AnimationFrame, Image, DelayMilliseconds)
};

}  // namespace orvane::bilder
