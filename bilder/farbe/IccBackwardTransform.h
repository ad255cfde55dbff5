#pragma once

// CIE XYZ relative to D50 -> device values of a destination profile, through its B2A table of
// the intent (there is no matrix/TRC form this way).

#include <optional>
#include <vector>

#include "bilder/farbe/IccMultiLut.h"
#include "bilder/farbe/IccProfile.h"

namespace orvane::bilder::farbe {

class IccBackwardTransform {
public:
    // None without a usable B2A table of the intent.
    static std::optional<IccBackwardTransform> Create(const IccProfile& profil, IccRenderingIntent intent);

    std::vector<double> FromConnectionSpace(double x, double y, double z) const;

    const IccMultiLut& Lut() const { return lut_; }
    IccColorSpace ConnectionSpace() const { return pcs_; }
    bool LegacyLab() const { return altesLab_; }

private:
    IccBackwardTransform(IccMultiLut lut, IccColorSpace pcs, bool altesLab)
        : lut_(std::move(lut)), pcs_(pcs), altesLab_(altesLab) {}

    IccMultiLut lut_;
    IccColorSpace pcs_;
    bool altesLab_;
};

}  // namespace orvane::bilder::farbe
