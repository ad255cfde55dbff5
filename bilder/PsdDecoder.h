#pragma once

// The merged image of a Photoshop document (version 1, and version 2 with its wider fields):
// 1, 8 and 16 bits, raw, PackBits or deflate.

#include "bilder/RgbaImage.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class PsdDecoder {
public:
    static RgbaImage Decode(plattform::ByteSicht bytes);
};

}  // namespace orvane::bilder
