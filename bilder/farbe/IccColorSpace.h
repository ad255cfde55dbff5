#pragma once

// The colour spaces an ICC profile header names, by their four-character signatures.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::bilder::farbe {

enum class IccColorSpace : std::int32_t {
    Xyz = 0, Lab, Luv, YCbCr, Yxy, Rgb, Gray, Hsv, Hls, Cmyk, Cmy,
    Color2, Color3, Color4, Color5, Color6, Color7, Color8, Color9, Color10, Color11, Color12, Color13, Color14,
    Color15,
};

std::string WertName(IccColorSpace raum);

struct IccColorSpaceExtensions {
    // Channels of a value in the space; an unknown value throws `BereichsFehler` ("space").
    static int ChannelCount(IccColorSpace raum);
    // The space of a header signature (exact, case-sensitive), or none.
    static std::optional<IccColorSpace> AusSignatur(std::string_view signatur);
};

}  // namespace orvane::bilder::farbe
