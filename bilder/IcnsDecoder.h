#pragma once

// Apple icon files: the legacy 24-bit elements with their 8-bit masks, the ARGB elements and
// the elements that embed a PNG or a JPEG 2000 image. Damaged elements are skipped.

#include <cstdint>
#include <string>
#include <vector>

#include "bilder/IcnsImage.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class IcnsDecoder {
public:
    // The largest decoded element; the first of equals in table order.
    static RgbaImage Decode(plattform::ByteSicht bytes);
    static std::vector<IcnsImage> DecodeAll(plattform::ByteSicht bytes);
    // JPEG 2000 to 8-bit RGBA, each component scaled by its own bit depth.
    static RgbaImage FromJpeg2000(plattform::ByteSicht bytes);

    // n channels of p pixels, interleaved: raw when the data hold exactly n × p bytes, else n
    // run-length planes one after the other.
    static plattform::Bytes DecodePlanes(plattform::ByteSicht data, int channels, std::int64_t pixels);
    // One run-length plane of p bytes from position; returns the position after its last run.
    static std::size_t DecodeRlePlane(plattform::ByteSicht data, std::size_t position, std::int64_t pixels,
                                      std::uint8_t* out, int stride);
};

}  // namespace orvane::bilder
