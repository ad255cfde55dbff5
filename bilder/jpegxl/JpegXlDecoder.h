#pragma once

// JPEG XL files (ISO/IEC 18181-2 container or bare ISO/IEC 18181-1 codestream) into integer
// samples. This decoder takes the direct integer path: a single, last, full-size modular frame
// with no colour transform, no upsampling and no frame features. Everything beyond it is refused
// as unsupported, naming what is missing. Sizes are checked against the pixel cap before any
// channel is allocated; sections are views into the codestream.

#include <cstdint>
#include <array>
#include <utility>

#include "bilder/jpegxl/JpegXlDecodedImage.h"
#include "bilder/jpegxl/JpegXlFrameDimensions.h"
#include "bilder/jpegxl/JpegXlFrameHeader.h"
#include "bilder/jpegxl/JpegXlImageInfo.h"
#include "bilder/jpegxl/JpegXlModularFrame.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class JpegXlDecoder {
public:
    static JpegXlDecodedImage Decode(plattform::ByteSicht bytes, bool dither = false);

    static std::pair<std::int32_t, std::int32_t> Rahmengroesse(const JpegXlImageInfo& info, const JpegXlFrameHeader& header);
    static std::array<float, 3> LiesDcQuant(JpegXlBitReader& reader);
    static JpegXlDecodedImage BaueBild(const JpegXlModularImage& image, const JpegXlImageInfo& info);
    // width × height ≤ 64,000,000 and that times channels ≤ 256,000,000, in 64 bits.
    static void PruefeGroesse(std::int64_t width, std::int64_t height, std::int64_t channels);
};

}  // namespace orvane::bilder
