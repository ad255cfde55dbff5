#pragma once

// Animated PNG: every frame is rebuilt as a stand-alone PNG, decoded by PngDecoder and composed
// onto the canvas with its blend and dispose operations. The budget bounds all frames' pixels.

#include <cstdint>
#include <vector>

#include "bilder/ApngAnimation.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class ApngImage {
public:
    static bool IsAnimated(plattform::ByteSicht bytes) noexcept;
    static ApngAnimation DecodeAnimation(plattform::ByteSicht bytes, std::int64_t budget);

    struct FrameControl {
        std::vector<std::uint8_t> Data;
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        std::int32_t XOffset = 0;
        std::int32_t YOffset = 0;
        std::int32_t Delay = 0;
        std::uint8_t DisposeOp = 0;
        std::uint8_t BlendOp = 0;
    };

    // One canvas pixel under a source pixel with blend op "over".
    static void BlendOver(const std::uint8_t* quelle, std::uint8_t* ziel) noexcept;
    // Milliseconds of a delay fraction; a denominator of 0 counts as 100.
    static std::int32_t DelayMs(std::uint16_t zaehler, std::uint16_t nenner) noexcept;
};

}  // namespace orvane::bilder
