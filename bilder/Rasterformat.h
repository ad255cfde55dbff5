#pragma once

#include <cstdint>

namespace orvane::bilder {

// The raster formats the format switch knows, numbered as stored by callers.
enum class Rasterformat : std::int32_t {
    Jpeg = 0,
    Png = 1,
    Tiff = 2,
    Dng = 3,
    Gif = 4,
    WebP = 5,
    Ani = 6,
    Heif = 7,
    JpegXl = 8,
    Jpeg2000 = 9,
    Ico = 10,
    Psd = 11,
    Pnm = 12,
    Bmp = 13,
    Icns = 14,
    Tga = 15,
};

}  // namespace orvane::bilder
