#pragma once

// Colour conversion of decoded JPEG XL planes (ISO/IEC 18181-1, XYB colour space and colour
// encodings): XYB to linear sRGB with the image's opsin parameters, linear sRGB to other
// primaries and white points (Bradford adaptation), the transfer functions, a luminance for grey
// output, and the conversion into an embedded ICC profile.

#include <array>
#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlFarbkodierung.h"
#include "bilder/jpegxl/JpegXlImageInfo.h"
#include "plattform/Krypto.h"

namespace orvane::bilder {

class JpegXlFarbe {
public:
    using Matrix = std::array<std::array<double, 3>, 3>;
    using Vektor = std::array<double, 3>;
    using Primaerfarben = std::array<std::array<double, 2>, 3>;

    // The constants of XybNachLinear: cube roots of the biases, the biases, the inverse matrix row
    // by row, the scale 255 / intensity target.
    struct Opsin {
        float cb0, cb1, cb2, b0, b1, b2, m0, m1, m2, m3, m4, m5, m6, m7, m8, skala;
    };
    static Opsin OpsinKonstanten(const JpegXlImageInfo& info);
    static void XybNachLinear(float* x, float* y, float* b, std::size_t count, const JpegXlImageInfo& info);
    static void LinearSrgbNachZiel(float* r, float* g, float* b, std::size_t count, const JpegXlFarbkodierung& encoding);
    // Whether the encoding's primaries and white point are sRGB's, so that LinearSrgbNachZiel
    // leaves the samples as they are, and whether KodiereEbene takes the sRGB curve.
    static bool IstSrgbPrimaer(const JpegXlFarbkodierung& encoding) noexcept;
    static bool IstSrgbKurve(const JpegXlFarbkodierung& encoding) noexcept;
    // Encodes with the built-in profile's own curve, converts through both profiles, and returns
    // min(output channels, channels) planes.
    static std::vector<std::vector<float>> LinearSrgbNachIcc(const float* r, const float* g, const float* b, std::size_t count,
                                                             const plattform::Bytes& profile, std::int32_t channels);
    static std::array<float, 3> Leuchtdichte(const JpegXlFarbkodierung& encoding);
    static float Kodiere(const JpegXlFarbkodierung& encoding, float v, float intensityTarget);
    // Kodiere over a plane; the sRGB curve there uses SrgbPotenz.
    static void KodiereEbene(const JpegXlFarbkodierung& encoding, float* v, std::size_t count, float intensityTarget);
    // x^0.41666666 within a few float steps of std::pow for normal x up to 1e12, in plain
    // arithmetic a loop vectorises.
    static float SrgbPotenz(float x) noexcept;

    static Primaerfarben SrgbTabelle() noexcept;
    static Matrix RgbNachXyz(const Primaerfarben& primaries, double whiteX, double whiteY);
    static Matrix Bradford(double sourceX, double sourceY, double targetX, double targetY);
    static Matrix Invertiere(const Matrix& m);
    static Vektor Mal(const Matrix& m, const Vektor& v) noexcept;
    static Matrix Mal(const Matrix& a, const Matrix& b) noexcept;

    // The exact sRGB encoding in double precision; the branch is chosen in single precision.
    struct SrgbKodierer {
        static double Kodiere(float x) noexcept;
    };

    template <typename F>
    static float MitVorzeichen(F f, float v) {
        return v < 0 ? -f(-v) : f(v);
    }
    static float Pq(float x) noexcept;
    static float Hlg(float x) noexcept;
};

}  // namespace orvane::bilder
