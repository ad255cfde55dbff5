/*
 * Builds the source half first and looks at the destination profile only if that succeeded; both
 * halves use the same intent and are moved into the converter.
 */
#include "bilder/farbe/IccColorConverter.h"

namespace orvane::bilder::farbe {

std::optional<IccColorConverter> IccColorConverter::Create(const IccProfile& quelle, const IccProfile& ziel,
                                                           IccRenderingIntent intent) {
    auto hin = IccColorTransform::Create(quelle, intent);
    if (!hin) return std::nullopt;
    auto zurueck = IccBackwardTransform::Create(ziel, intent);
    if (!zurueck) return std::nullopt;
    return IccColorConverter{std::move(*hin), std::move(*zurueck)};
}

}  // namespace orvane::bilder::farbe
