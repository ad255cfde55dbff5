#pragma once

#include <cstdint>
#include <string>

namespace orvane::bilder {

// Colour-space values of ISO/IEC 18181-1; the raw value read is kept even when it names none.
enum class JpegXlColourSpace : std::int32_t { Rgb = 0, Grey = 1, Xyb = 2, Unknown = 3 };

inline std::string WertName(JpegXlColourSpace c) {
    switch (c) {
        case JpegXlColourSpace::Rgb: return "Rgb";
        case JpegXlColourSpace::Grey: return "Grey";
        case JpegXlColourSpace::Xyb: return "Xyb";
        case JpegXlColourSpace::Unknown: return "Unknown";
    }
    return std::to_string(static_cast<std::int32_t>(c));
}

}  // namespace orvane::bilder
