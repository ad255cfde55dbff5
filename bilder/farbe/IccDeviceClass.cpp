/*
 * Maps device classes to names and header signatures through two constant arrays indexed by the
 * enum value.
 */
#include "bilder/farbe/IccDeviceClass.h"

#include <array>

namespace orvane::bilder::farbe {

namespace {

// Both arrays must keep the enum's order, or a signature would yield the wrong class.
constexpr std::array<std::string_view, 7> Namen{"Input", "Display", "Output", "DeviceLink",
                                                "ColorSpace", "Abstract", "NamedColor"};
constexpr std::array<std::string_view, 7> Signaturen{"scnr", "mntr", "prtr", "link", "spac", "abst", "nmcl"};

}  // namespace

std::string WertName(IccDeviceClass klasse) {
    const auto wert = static_cast<std::int32_t>(klasse);
    // A value outside the enum, such as 7, comes back as its number instead of reading past the
    // array.
    if (wert < 0 || wert >= static_cast<std::int32_t>(Namen.size())) return std::to_string(wert);
    return std::string(Namen[static_cast<std::size_t>(wert)]);
}

std::optional<IccDeviceClass> GeraeteklasseAus(std::string_view signatur) {
    for (std::size_t i = 0; i < Signaturen.size(); ++i)
        if (Signaturen[i] == signatur) return static_cast<IccDeviceClass>(i);
    return std::nullopt;
}

}  // namespace orvane::bilder::farbe
