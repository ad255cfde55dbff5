#pragma once

// The one call that decodes a raster format named by the caller into 8-bit RGBA. JPEG, PNG and
// TIFF are refused here (the image-file entry point decodes PNG and JPEG itself); the decoders'
// own errors pass through unchanged.

#include <cstdint>

#include "bilder/Rasterformat.h"
#include "bilder/RgbaImage.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class Rasterbild {
public:
    static RgbaImage Dekodiere(Rasterformat format, plattform::ByteSicht bytes);
    // Integer samples of any depth to 8 bits: above 8 bits shifted, below scaled by the depth.
    static RgbaImage AusJpegXl(plattform::ByteSicht bytes);
    static RgbaImage AusJpeg2000(plattform::ByteSicht bytes);
    // shift = bits per sample - 8: a right shift above 8 bits, v x 255 / (2^bits - 1) below.
    static std::uint8_t Auf8Bit(std::int64_t sample, std::int32_t shift) noexcept;
};

}  // namespace orvane::bilder
