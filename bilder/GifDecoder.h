#pragma once

// GIF87a and GIF89a: every image composed onto the logical screen (DecodeAnimation), or the
// first image at its own size (Decode).

#include <cstdint>

#include "bilder/GifAnimation.h"
#include "bilder/RgbaImage.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class GifDecoder {
public:
    static GifAnimation DecodeAnimation(plattform::ByteSicht bytes, std::int64_t budget);
    static RgbaImage Decode(plattform::ByteSicht bytes);
};

}  // namespace orvane::bilder
