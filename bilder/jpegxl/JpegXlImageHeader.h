#pragma once

// The headers at the start of a JPEG XL codestream (ISO/IEC 18181-1: signature, size header, image
// metadata, custom transform data, ICC stream). The reader comes back at the byte boundary where
// the first frame header begins; it views the codestream, which must outlive it.

#include <cstdint>
#include <utility>

#include "bilder/jpegxl/JpegXlBitReader.h"
#include "bilder/jpegxl/JpegXlImageInfo.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class JpegXlImageHeader {
public:
    static std::pair<JpegXlImageInfo, JpegXlBitReader> ReadHeaders(plattform::ByteSicht codestream);
    // The headers before the ICC stream; the reader stands where that stream begins, if the image
    // wants one.
    static std::pair<JpegXlImageInfo, JpegXlBitReader> ReadMetadata(plattform::ByteSicht codestream);
    static void UeberspringeErweiterungen(JpegXlBitReader& reader);

    // (width, height) of a size header.
    static std::pair<std::int32_t, std::int32_t> LiesGroesse(JpegXlBitReader& reader);
    static JpegXlFarbkodierung LiesFarbkodierung(JpegXlBitReader& reader, JpegXlColourSpace& raum, bool& wantsIcc);
    static float LiesCustomXy(JpegXlBitReader& reader);
};

}  // namespace orvane::bilder
