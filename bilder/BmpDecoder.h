#pragma once

// Windows and OS/2 bitmaps: 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed, RLE8, RLE4 and
// bit fields, bottom-up and top-down.

#include <cstdint>

#include "bilder/RgbaImage.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class BmpDecoder {
public:
    static RgbaImage Decode(plattform::ByteSicht bytes);

    struct ChannelMasks {
        std::uint32_t Red = 0, Green = 0, Blue = 0, Alpha = 0;
        // The masked bits scaled to 0..255.
        static std::uint8_t Extract(std::uint32_t value, std::uint32_t mask) noexcept;
    };
};

}  // namespace orvane::bilder
