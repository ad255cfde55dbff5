#pragma once

// A multi-dimensional ICC lookup table ("mft1", "mft2", "mAB "): input curves, a colour lookup
// table interpolated multilinearly, then output curves, an optional matrix and optional B curves.
// B2A tags are read and evaluated the same way.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "bilder/farbe/IccToneCurve.h"

namespace orvane::bilder::farbe {

struct IccMultiLut {
    static constexpr int HoechstensKanaele = 15;
    static constexpr std::int64_t HoechstensGitter = 16'777'216;

    int InputChannels = 0;
    int OutputChannels = 0;
    std::vector<int> GridPoints{};
    // (product of grid sizes) x OutputChannels values in 0..1, first input slowest, outputs innermost.
    std::vector<double> Clut{};
    std::vector<IccToneCurve> ACurves{};
    std::optional<std::vector<IccToneCurve>> MCurves{};
    // e1..e12: 3 x 3 row by row, then the three offsets.
    std::optional<std::array<double, 12>> Matrix{};
    std::optional<std::vector<IccToneCurve>> BCurves{};
    // Only for three inputs, and only when it is not exactly the identity.
    std::optional<std::array<double, 9>> InputMatrix{};

    bool operator==(const IccMultiLut&) const = default;

    static IccMultiLut Parse(std::span<const std::uint8_t> tag);
    // `OutputChannels` values; a count other than `InputChannels` throws `ArgumentFehler` ("input").
    std::vector<double> Evaluate(std::span<const double> eingabe) const;
    // The same into `ausgabe` (at least `OutputChannels` places), without allocating.
    void Evaluate(const double* eingabe, double* ausgabe) const;
};

}  // namespace orvane::bilder::farbe
