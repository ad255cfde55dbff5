/*
 * Converts decoded colour planes from XYB to linear RGB, from sRGB primaries to those of a target
 * encoding, and finally through a transfer curve. The planes are changed in place, and the
 * functions keep no state between calls. The primaries have to be converted while the samples are
 * still linear, so LinearSrgbNachZiel belongs before KodiereEbene. The matrices are built in
 * double from chromaticities, and samples go back to float. The usual sRGB curve has a vectorised
 * path, while other curves and extreme values go through Kodiere sample by sample.
 */
#include "bilder/jpegxl/JpegXlFarbe.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "bilder/jpegxl/JpegXlBreit.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

namespace {

// Undoes the opponent mix, the cube root and the bias, then applies the inverse matrix. All three
// inputs are read before the first write, since the results replace them. X = Y = B = 0 gives -cb0
// cubed plus b0, which is 0 up to rounding, so black stays black.
ORVANE_JXL_BREIT void XybSchleife(float* X, float* Y, float* B, std::size_t n, const JpegXlFarbe::Opsin o) {
    for (std::size_t i = 0; i < n; ++i) {
        const float l0 = Y[i] + X[i] - o.cb0, n0 = Y[i] - X[i] - o.cb1, s0 = B[i] - o.cb2;
        const float l = l0 * l0 * l0 + o.b0, mm = n0 * n0 * n0 + o.b1, s = s0 * s0 * s0 + o.b2;
        X[i] = (o.m0 * l + o.m1 * mm + o.m2 * s) * o.skala;
        Y[i] = (o.m3 * l + o.m4 * mm + o.m5 * s) * o.skala;
        B[i] = (o.m6 * l + o.m7 * mm + o.m8 * s) * o.skala;
    }
}

// The sRGB curve of Kodiere without a call per sample.
ORVANE_JXL_BREIT void SrgbSchleife(float* v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const float x = v[i], a = x < 0 ? -x : x;
        // Both branches computed, so that the choice is a select and not a jump.
        const float kurve = 1.055f * JpegXlFarbe::SrgbPotenz(a) - 0.055f, gerade = 12.92f * a;
        // Small a must take the straight line for another reason too: at 0 SrgbPotenz yields no
        // usable number, and this choice discards it.
        const float r = a <= 0.0031308f ? gerade : kurve;
        v[i] = x < 0 ? -r : r;
    }
}

// Whether a sample lies outside ±1e12 or is NaN, in one vectorised pass.
ORVANE_JXL_BREIT bool AusserhalbDesBereichs(const float* v, std::size_t n) {
    std::int32_t aus = 0;
    for (std::size_t i = 0; i < n; ++i) aus |= std::fabs(v[i]) <= 1e12f ? 0 : 1;
    return aus != 0;
}

}  // namespace

// Slightly off the round figures 0.64, 0.33 and so on; the tolerance in IstSrgbPrimaer covers the
// difference.
JpegXlFarbe::Primaerfarben JpegXlFarbe::SrgbTabelle() noexcept {
    return {{{0.6399987f, 0.33001015f}, {0.3000038f, 0.60000336f}, {0.15000205f, 0.059997205f}}};
}

// Takes the cube roots of the bias once per call instead of once per sample. The scale is 1 for an
// IntensityTarget of 255 and 0.0255 for 10000. Shorter parameter lists are refused before they are
// indexed.
JpegXlFarbe::Opsin JpegXlFarbe::OpsinKonstanten(const JpegXlImageInfo& info) {
    const std::vector<float>& m = *info.OpsinInverseMatrix;
    const std::vector<float>& bias = *info.OpsinBias;
    if (m.size() < 9 || bias.size() < 3) throw plattform::BereichsFehler("JPEG XL: die Opsin-Parameter sind unvollstaendig.", "info");
    return {std::cbrt(bias[0]), std::cbrt(bias[1]), std::cbrt(bias[2]), bias[0], bias[1], bias[2], m[0], m[1], m[2], m[3], m[4], m[5],
            m[6], m[7], m[8], 255.0f / info.IntensityTarget};
}

void JpegXlFarbe::XybNachLinear(float* X, float* Y, float* B, std::size_t n, const JpegXlImageInfo& info) {
    // Local copies: the planes may alias nothing the loop reads, so it vectorises.
    XybSchleife(X, Y, B, n, OpsinKonstanten(info));
}

// Adjugate divided by determinant.
JpegXlFarbe::Matrix JpegXlFarbe::Invertiere(const Matrix& a) {
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // Written as a negation so that a NaN determinant is refused as well. Primaries lying on one
    // line also end here.
    if (!(std::fabs(det) >= 1e-12)) throw plattform::UngueltigeDaten("JPEG XL: die Primaerfarben sind entartet.");
    Matrix r;
    r[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det;
    r[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det;
    r[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
    r[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) / det;
    r[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
    r[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det;
    r[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det;
    r[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det;
    r[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
    return r;
}

JpegXlFarbe::Vektor JpegXlFarbe::Mal(const Matrix& m, const Vektor& v) noexcept {
    Vektor r{};
    for (std::size_t i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return r;
}

JpegXlFarbe::Matrix JpegXlFarbe::Mal(const Matrix& a, const Matrix& b) noexcept {
    Matrix r{};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return r;
}

// Each column is a primary's XYZ at Y = 1. Solving for the white point yields the factor S for
// each column, so that RGB 1, 1, 1 maps exactly to white with Y = 1.
JpegXlFarbe::Matrix JpegXlFarbe::RgbNachXyz(const Primaerfarben& p, double wx, double wy) {
    Matrix P;
    for (std::size_t j = 0; j < 3; ++j) {
        const double x = p[j][0], y = p[j][1];
        P[0][j] = x / y;
        P[1][j] = 1;
        P[2][j] = (1 - x - y) / y;
    }
    const Vektor S = Mal(Invertiere(P), Vektor{wx / wy, 1, (1 - wx - wy) / wy});
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) P[i][j] *= S[j];
    return P;
}

// Adapts colours from white s to white t: into the cone-like space of B, a scale per channel, and
// back. Equal white points give the identity, up to rounding.
JpegXlFarbe::Matrix JpegXlFarbe::Bradford(double sx, double sy, double tx, double ty) {
    const Matrix B = {{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
    const Vektor s = Mal(B, Vektor{sx / sy, 1, (1 - sx - sy) / sy});
    const Vektor d = Mal(B, Vektor{tx / ty, 1, (1 - tx - ty) / ty});
    Matrix D{};
    for (std::size_t i = 0; i < 3; ++i) D[i][i] = d[i] / s[i];
    return Mal(Invertiere(B), Mal(D, B));
}

// The white point must match to 1e-4 and each primary coordinate to 0.001. A match lets
// LinearSrgbNachZiel leave the planes untouched.
bool JpegXlFarbe::IstSrgbPrimaer(const JpegXlFarbkodierung& e) noexcept {
    const Primaerfarben ziel = {{{e.RedX, e.RedY}, {e.GreenX, e.GreenY}, {e.BlueX, e.BlueY}}};
    const Primaerfarben srgb = SrgbTabelle();
    bool gleich = std::fabs(e.WhiteX - 0.3127) < 1e-4 && std::fabs(e.WhiteY - 0.329) < 1e-4;
    for (std::size_t i = 0; i < 3 && gleich; ++i)
        for (std::size_t j = 0; j < 2; ++j) gleich = gleich && std::fabs(ziel[i][j] - srgb[i][j]) < 0.001;
    return gleich;
}

void JpegXlFarbe::LinearSrgbNachZiel(float* r, float* g, float* b, std::size_t n, const JpegXlFarbkodierung& e) {
    if (IstSrgbPrimaer(e)) return;
    const Primaerfarben ziel = {{{e.RedX, e.RedY}, {e.GreenX, e.GreenY}, {e.BlueX, e.BlueY}}};
    const Primaerfarben srgb = SrgbTabelle();
    // Read from right to left: sRGB to XYZ, adaptation from the sRGB white to the target's, XYZ to
    // target RGB. White therefore stays 1, 1, 1.
    const Matrix A = Mal(Invertiere(RgbNachXyz(ziel, e.WhiteX, e.WhiteY)),
                         Mal(Bradford(0.3127, 0.329, e.WhiteX, e.WhiteY), RgbNachXyz(srgb, 0.3127, 0.329)));
    for (std::size_t i = 0; i < n; ++i) {
        const Vektor v = Mal(A, Vektor{r[i], g[i], b[i]});
        r[i] = static_cast<float>(v[0]);
        g[i] = static_cast<float>(v[1]);
        b[i] = static_cast<float>(v[2]);
    }
}

std::array<float, 3> JpegXlFarbe::Leuchtdichte(const JpegXlFarbkodierung&) {
    // The middle row holds the Y share of each primary, about 0.21, 0.72 and 0.07; the shares add
    // up to 1 because white has Y = 1.
    const Matrix m = RgbNachXyz(SrgbTabelle(), 0.3127, 0.329);
    return {static_cast<float>(m[1][0]), static_cast<float>(m[1][1]), static_cast<float>(m[1][2])};
}

// The PQ curve, where x = 1 stands for 10000 cd/m². There the quotient is 19.6875 / 19.6875, so
// the result is 1. Negative values and NaN become 0.
float JpegXlFarbe::Pq(float x) noexcept {
    if (!(x > 0)) return 0;
    const float y = std::pow(x, 0.15930176f);
    return std::pow((18.851563f * y + 0.8359375f) / (18.6875f * y + 1), 78.84375f);
}

float JpegXlFarbe::Hlg(float x) noexcept {
    if (!(x > 0)) return 0;
    // Both branches meet at 0.5 here: the square root of 3/12 on this side, and the logarithm on
    // the other.
    if (x <= 0.083333336f) return std::sqrt(3 * x);
    return 0.17883277f * std::log(12 * x - 0.28466892f) + 0.5599107f;
}

// A positive Gamma takes precedence over TransferFunction and is itself the exponent. Only PQ uses
// t, the brightness that v = 1 stands for: with t = 100, v = 1 enters Pq as 0.01. PQ and HLG turn
// negative samples into 0, and unlisted codes get the sRGB curve.
float JpegXlFarbe::Kodiere(const JpegXlFarbkodierung& e, float v, float t) {
    if (e.Gamma > 0) return MitVorzeichen([&](float x) { return std::pow(x, e.Gamma); }, v);
    switch (e.TransferFunction) {
        case 1:
            return MitVorzeichen([](float x) { return x < 0.018f ? 4.5f * x : 1.0992968f * std::pow(x, 0.45f) - 0.09929682f; }, v);
        case 8: return v;
        case 16: return Pq(v * t / 10000);
        case 17: return MitVorzeichen([](float x) { return std::pow(x, 0.3846154f); }, v);
        case 18: return Hlg(v);
        default:
            return MitVorzeichen([](float x) { return x <= 0.0031308f ? 12.92f * x : 1.055f * std::pow(x, 0.41666666f) - 0.055f; }, v);
    }
}

// Computes x to the power 5/12 for positive x; at 0 the steps end in 0/0.
float JpegXlFarbe::SrgbPotenz(float x) noexcept {
    // The cube root: a third of the float's bits, re-biased, then two Halley steps
    // y ← y(y³ + 2x)/(2y³ + x), each cubing the relative error of the guess (a few per cent).
    const auto bits = static_cast<float>(std::bit_cast<std::int32_t>(x));
    float y = std::bit_cast<float>(static_cast<std::int32_t>(bits * (1.0f / 3)) + 0x2a5137a0);
    for (int i = 0; i < 2; ++i) {
        const float y3 = y * y * y;
        y = y * (y3 + 2 * x) / (2 * y3 + x);
    }
    // The exponents add up as (1/2 + 1/3) / 2 = 5/12: for x = 64 this is the root of 8 · 4, about
    // 5.66.
    return std::sqrt(std::sqrt(x) * y);
}

// Must mirror the default branch of Kodiere: a case added there needs excluding here too, or
// KodiereEbene would give it the sRGB curve.
bool JpegXlFarbe::IstSrgbKurve(const JpegXlFarbkodierung& e) noexcept {
    return !(e.Gamma > 0) && e.TransferFunction != 1 && e.TransferFunction != 8 && e.TransferFunction != 16 &&
           e.TransferFunction != 17 && e.TransferFunction != 18;
}

void JpegXlFarbe::KodiereEbene(const JpegXlFarbkodierung& e, float* v, std::size_t n, float t) {
    const bool srgb = IstSrgbKurve(e);
    // Infinities, NaN and absurdly large values, where the steps of SrgbPotenz overflow, take Kodiere.
    if (!srgb || AusserhalbDesBereichs(v, n)) {
        // The slow path handles the whole plane, even if a single sample is out of range.
        for (std::size_t i = 0; i < n; ++i) v[i] = Kodiere(e, v[i], t);
        return;
    }
    SrgbSchleife(v, n);
}

}  // namespace orvane::bilder
