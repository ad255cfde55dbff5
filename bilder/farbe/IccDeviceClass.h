#pragma once

// The device classes of an ICC profile header.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::bilder::farbe {

enum class IccDeviceClass : std::int32_t { Input = 0, Display, Output, DeviceLink, ColorSpace, Abstract, NamedColor };

std::string WertName(IccDeviceClass klasse);
// The class of a header signature ("scnr", "mntr", …; exact, case-sensitive), or none.
std::optional<IccDeviceClass> GeraeteklasseAus(std::string_view signatur);

}  // namespace orvane::bilder::farbe
