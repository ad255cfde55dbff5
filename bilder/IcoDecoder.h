#pragma once

// Windows icons and cursors: each entry is a PNG or an icon bitmap (a DIB with an AND mask).

#include <vector>

#include "bilder/IconImage.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class IcoDecoder {
public:
    // The image of the largest entry; the first among equals.
    static RgbaImage Decode(plattform::ByteSicht bytes);
    // Every usable entry in directory order; damaged entries are skipped.
    static std::vector<IconImage> DecodeAll(plattform::ByteSicht bytes);
};

}  // namespace orvane::bilder
