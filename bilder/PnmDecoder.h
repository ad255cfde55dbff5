#pragma once

// Netpbm P1 to P6 (plain and raw PBM, PGM, PPM) into an opaque image.

#include "bilder/RgbaImage.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class PnmDecoder {
public:
    static RgbaImage Decode(plattform::ByteSicht bytes);
};

}  // namespace orvane::bilder
