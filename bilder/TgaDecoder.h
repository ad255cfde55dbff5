#pragma once

// Truevision TGA: colour-mapped, true-colour and grey, raw or run-length encoded.

#include "bilder/RgbaImage.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class TgaDecoder {
public:
    static RgbaImage Decode(plattform::ByteSicht bytes);
};

}  // namespace orvane::bilder
