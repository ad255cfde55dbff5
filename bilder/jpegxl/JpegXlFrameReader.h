#pragma once

// Frame headers and tables of contents of ISO/IEC 18181-1. Header fields are strict reads; only the
// TOC permutation is entropy coded.

#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlBitReader.h"
#include "bilder/jpegxl/JpegXlFrameHeader.h"
#include "bilder/jpegxl/JpegXlImageInfo.h"

namespace orvane::bilder {

class JpegXlFrameReader {
public:
    struct Toc {
        std::vector<std::int64_t> Offsets;
        std::vector<std::uint32_t> Sizes;
    };

    static JpegXlFrameHeader Read(JpegXlBitReader& reader, const JpegXlImageInfo& info);
    static Toc ReadToc(JpegXlBitReader& reader, std::int64_t entries);
    static JpegXlBlendInfo LiesMischangaben(JpegXlBitReader& reader, std::int32_t extraChannels, bool notFullFrame);
    static JpegXlLoopFilter LiesSchleifenfilter(JpegXlBitReader& reader, bool modular);
};

}  // namespace orvane::bilder
