#pragma once

// A parsed ICC profile (versions 2 and 4): the header fields the colour path needs, the tag table
// and a private copy of the profile bytes, from which the curve and table readers take the data
// of single tags. Immutable after parsing.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bilder/farbe/IccColorSpace.h"
#include "bilder/farbe/IccDeviceClass.h"
#include "bilder/farbe/IccRenderingIntent.h"
#include "bilder/farbe/IccTag.h"

namespace orvane::bilder::farbe {

struct IccProfile {
    std::vector<std::uint8_t> Bytes{};
    std::int32_t Size = 0;
    std::string PreferredCmm{};
    std::int32_t MajorVersion = 0;
    std::int32_t MinorVersion = 0;
    IccDeviceClass DeviceClass = IccDeviceClass::Input;
    IccColorSpace ColorSpace = IccColorSpace::Xyz;
    IccColorSpace ConnectionSpace = IccColorSpace::Xyz;
    IccRenderingIntent RenderingIntent = IccRenderingIntent::Perceptual;
    std::array<double, 3> Illuminant{};
    // First entry per signature, ordinal order.
    std::map<std::string, IccTag> Tags{};
    // Every entry in file order, duplicates included.
    std::vector<IccTag> TagTable{};

    // Throws `UngueltigeDaten` with the reason.
    static IccProfile Parse(std::span<const std::uint8_t> daten);
    // False (and `profil` empty) where `Parse` would throw `UngueltigeDaten`.
    static bool TryParse(std::span<const std::uint8_t> daten, std::optional<IccProfile>& profil);

    // The tag's bytes, empty when there is no such tag.
    std::span<const std::uint8_t> TagData(std::string_view signatur) const;
    bool HasMatrixTrc() const;
    // The text of a "desc", "mluc" or "text" tag; none when missing, of another type or unreadable.
    std::optional<std::string> TextOf(std::string_view signatur) const;
    std::string ToString() const;
};

}  // namespace orvane::bilder::farbe
