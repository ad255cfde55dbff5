#pragma once

// One conversion between two profiles for one intent: source device values -> PCS -> destination
// device values. The destination has `Backward.Lut().OutputChannels` channels.

#include <optional>

#include "bilder/farbe/IccBackwardTransform.h"
#include "bilder/farbe/IccColorTransform.h"

namespace orvane::bilder::farbe {

struct IccColorConverter {
    IccColorTransform Forward;
    IccBackwardTransform Backward;

    // None when either side has no transform.
    static std::optional<IccColorConverter> Create(const IccProfile& quelle, const IccProfile& ziel,
                                                   IccRenderingIntent intent);
};

}  // namespace orvane::bilder::farbe
