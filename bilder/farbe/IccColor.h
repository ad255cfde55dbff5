#pragma once

// The colour arithmetic the ICC transforms share: XYZ <-> L*a*b* against a white point, and 3 x 3
// matrices (nine doubles, row by row).

#include <array>

#include "bilder/farbe/IccLab.h"
#include "bilder/farbe/IccXyz.h"

namespace orvane::bilder::farbe {

using IccMatrix = std::array<double, 9>;

struct IccColor {
    // The PCS white, D50.
    static constexpr IccXyz D50{0.9642, 1.0, 0.8249};

    static IccLab XyzToLab(const IccXyz& xyz, const IccXyz& weiss);
    static IccXyz LabToXyz(const IccLab& lab, const IccXyz& weiss);
    static IccXyz MultiplyVector(const IccMatrix& m, const IccXyz& v);
    // Throws `UngueltigeDaten` when the determinant is nearly zero.
    static IccMatrix Invert(const IccMatrix& m);
};

}  // namespace orvane::bilder::farbe
