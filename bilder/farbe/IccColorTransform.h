#pragma once

// Device values of a source profile -> CIE XYZ relative to D50: through the profile's A2B table
// of the intent, else through its matrix/TRC tags (RGB profiles only).

#include <array>
#include <optional>
#include <span>

#include "bilder/farbe/IccColor.h"
#include "bilder/farbe/IccMultiLut.h"
#include "bilder/farbe/IccProfile.h"
#include "bilder/farbe/IccToneCurve.h"

namespace orvane::bilder::farbe {

class IccColorTransform {
public:
    // None when the profile offers neither a usable table nor usable matrix/TRC tags.
    static std::optional<IccColorTransform> Create(const IccProfile& profil, IccRenderingIntent intent);
    static std::optional<IccColorTransform> FromMatrixTrc(const IccProfile& profil);

    // A count other than `InputChannels` throws `ArgumentFehler` ("device").
    IccXyz ToConnectionSpace(std::span<const double> geraet) const;

    int InputChannels() const { return eingaenge_; }
    IccColorSpace ConnectionSpace() const { return pcs_; }
    bool LegacyLab() const { return altesLab_; }
    const std::optional<IccMultiLut>& Lut() const { return lut_; }
    const std::array<IccToneCurve, 3>& Curves() const { return kurven_; }
    const IccMatrix& Matrix() const { return matrix_; }

private:
    IccColorTransform() = default;

    std::optional<IccMultiLut> lut_;
    std::array<IccToneCurve, 3> kurven_{};
    IccMatrix matrix_{};
    int eingaenge_ = 3;
    IccColorSpace pcs_ = IccColorSpace::Xyz;
    bool altesLab_ = false;
};

}  // namespace orvane::bilder::farbe
