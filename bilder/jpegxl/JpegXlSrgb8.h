#pragma once

// 8-bit samples of the sRGB curve without computing the curve for most of them. The plain form
// is the plane's sRGB curve (JpegXlFarbe::KodiereEbene) followed by the rounding of the clamped
// value to 0..255 that the quantisation applies; its samples are the reference.
//
// The fast form estimates 255 · curve + 0.5 in a few float operations: the linear toe directly,
// the power segment as 2^(5e/12) of the value's exponent e (from a table of nine) times a
// polynomial of degree 6 in the mantissa, whose error is below 8·10^-5 steps. The curve in float
// arithmetic differs from the exact power by a few float steps; estimate and curve stay within
// 1.2·10^-4 steps of each other (the test passes with a quarter of Unschaerfe). So only an
// estimate within Unschaerfe of a whole number can round otherwise than the curve: any group of
// eight with such a lane, about one in a hundred, takes the plain form. Values from 1 on give 255,
// values whose estimate stays below 1 − Unschaerfe give 0 (zero, negative values, the bottom of
// the toe). A test compares both forms over every float between 2^-14 and 2; below, the curve
// stays under half a step, above, it is clamped.
//
// The fast form covers values that are not NaN and lie within ±1e12, where KodiereEbene takes
// that curve at all, and needs AVX2; otherwise it answers false, its samples undefined.

#include <cstddef>
#include <cstdint>

#include "bilder/jpegxl/JpegXlImageInfo.h"

namespace orvane::bilder {

class JpegXlSrgb8 {
public:
    static constexpr float Unschaerfe = 1.0f / 2048;

    static void Schlicht(const float* linear, std::size_t count, std::int32_t* samples);
    static bool Schnell(const float* linear, std::size_t count, std::int32_t* samples);
    // XYB through JpegXlFarbe::XybNachLinear's arithmetic to linear sRGB, then Schnell, the three
    // channels interleaved; the planes are only read.
    static bool AusXyb(const float* x, const float* y, const float* b, std::size_t count, const JpegXlImageInfo& info,
                       std::int32_t* samples);
};

}  // namespace orvane::bilder
