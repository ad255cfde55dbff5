#pragma once

// The rendering intents of ICC.1. Values above 3 occur only as bad header data; transforms treat
// any value other than 0 and 2 like media-relative colorimetric.

#include <cstdint>
#include <string>

namespace orvane::bilder::farbe {

enum class IccRenderingIntent : std::int32_t { Perceptual = 0, MediaRelative = 1, Saturation = 2, Absolute = 3 };

inline std::string WertName(IccRenderingIntent intent) {
    switch (intent) {
        case IccRenderingIntent::Perceptual: return "Perceptual";
        case IccRenderingIntent::MediaRelative: return "MediaRelative";
        case IccRenderingIntent::Saturation: return "Saturation";
        case IccRenderingIntent::Absolute: return "Absolute";
    }
    return std::to_string(static_cast<std::int32_t>(intent));
}

}  // namespace orvane::bilder::farbe
