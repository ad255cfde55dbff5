// The fixed development of DngReader: levels, white balance, demosaicing, colour matrix and the
// sRGB curve, all in doubles.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bilder/dng/BayerDemosaic.h"
#include "bilder/dng/DngReader.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::dng {

namespace {

// Row-major. CameraToSrgb falls back to it for an absent, wrongly sized or singular matrix; the
// balanced camera colours then pass as linear sRGB unchanged.
constexpr std::array<double, 9> Identitaet{1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr std::array<double, 9> SrgbNachXyz{0.4124564, 0.3575761, 0.1804375, 0.2126729, 0.7151522,
                                             0.072175,  0.0193339, 0.119192,  0.9503041};

// Returns a reference into the caller's object, so nothing is copied and the image must outlive
// the use of the result.
const DngRawImage& Pruefe(const DngRawImage* raw) {
    if (!raw) throw plattform::ArgumentFehler("Das Rohbild fehlt.", "raw");
    return *raw;
}

// Reference formula that Kurvenstufen must reproduce. A linear 0.002 gives 0.02584 on the curve,
// times 255 is 6.59, hence 7. SrgbCurve turns NaN into 0, so the cast always gets a value in
// 0..255.
std::uint8_t AchtbitDirekt(double linear) {
    const double v = std::nearbyint(DngReader::SrgbCurve(linear) * 255.0);
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

// The 8-bit value of the curve without a power per channel: the curve rises, so each output k has
// a smallest linear value Schwelle[k] giving k or more, found once by bisection over the ordered
// bit patterns of doubles in 0..1. Values within a hair of a threshold take the direct formula, so
// the result equals it exactly.
class Kurvenstufen {
public:
    // Non-negative doubles sort like their bit patterns read as unsigned integers, so halving the
    // integer range visits representable values only and ends at the exact first double that
    // reaches k. The upper end qualifies from the start, because 1.0 gives 255.
    Kurvenstufen() {
        schwelle_[0] = 0;
        for (int k = 1; k <= 255; ++k) {
            std::uint64_t unten = Bits(0), oben = Bits(1.0);
            while (unten < oben) {
                const std::uint64_t mitte = unten + (oben - unten) / 2;
                if (AchtbitDirekt(Wert(mitte)) >= k) oben = mitte;
                else unten = mitte + 1;
            }
            schwelle_[static_cast<std::size_t>(k)] = Wert(unten);
        }
        // start_[f] is the highest output already reached at f / 4096, the lower edge of slot f. A
        // lookup inside the slot can therefore only need to climb from there, never to step back.
        for (std::size_t f = 0; f < Faecher; ++f) {
            const double v = static_cast<double>(f) / Faecher;
            int k = 0;
            while (k < 255 && v >= schwelle_[static_cast<std::size_t>(k + 1)]) ++k;
            start_[f] = static_cast<std::uint8_t>(k);
        }
    }

    std::uint8_t operator()(double v) const {
        // The negated test also catches NaN, which must not reach the index computation below;
        // zero, negatives and NaN all come out as 0.
        if (!(v > 0)) return AchtbitDirekt(v);
        if (v >= 1) return 255;
        // Here 0 < v < 1, and scaling by a power of two is exact, so the index stays within
        // 0..4095. For v = 0.5 the search begins at slot 2048.
        int k = start_[static_cast<std::size_t>(v * Faecher)];
        while (k < 255 && v >= schwelle_[static_cast<std::size_t>(k + 1)]) ++k;
        // There is no threshold above 255; 2.0 is out of reach of v and keeps the nearness test
        // below from firing on that side.
        const double naechste = k < 255 ? schwelle_[static_cast<std::size_t>(k + 1)] : 2.0;
        if (v - schwelle_[static_cast<std::size_t>(k)] < 1e-12 || naechste - v < 1e-12) return AchtbitDirekt(v);
        return static_cast<std::uint8_t>(k);
    }

private:
    static constexpr std::size_t Faecher = 4096;
    // Copying the bytes reads the representation without breaking the aliasing rules, which a
    // pointer cast would do.
    static std::uint64_t Bits(double v) {
        std::uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        return b;
    }
    static double Wert(std::uint64_t b) {
        double v = 0;
        std::memcpy(&v, &b, sizeof v);
        return v;
    }
    std::array<double, 256> schwelle_{};
    std::array<std::uint8_t, Faecher> start_{};
};

}  // namespace

RgbaImage DngReader::Develop(const DngRawImage* raw) {
    const DngRawImage& r = Pruefe(raw);
    // Dividing avoids forming width x height before it is known to fit. With 100 samples and width
    // 10, a height of 11 is refused since 10 < 11; surplus samples are accepted.
    if (!r.Samples || r.Width <= 0 || r.Height <= 0 ||
        r.Samples->size() / static_cast<std::size_t>(r.Width) < static_cast<std::size_t>(r.Height))
        throw plattform::ArgumentFehler("Die Masse passen nicht zur Sensorebene.", "plane");
    if (!r.Pattern || r.Pattern->size() != 4)
        throw plattform::ArgumentFehler("Das Filtergitter muss vier Eintraege haben (2x2).", "pattern");
    // These codes index the gain array below, so they have to be checked before the first use.
    const auto& p = *r.Pattern;
    for (const std::int32_t c : p)
        if (c < 0 || c > 2) throw plattform::BereichsFehler("Eine Farbe des Filtergitters liegt nicht in 0..2.", "pattern");

    const auto breite = static_cast<std::size_t>(r.Width);
    const std::size_t n = breite * static_cast<std::size_t>(r.Height);
    // The floor of 1 keeps the divisor positive when the white level does not exceed the black
    // level, as can happen in a DngRawImage that was not filled by ReadRaw.
    const double spanne = std::max(1.0, r.WhiteLevel - r.BlackLevel);
    const auto gewinn = WhiteBalanceGain(r.AsShotNeutral.get());
    std::vector<double> ebene(n);
    for (std::size_t y = 0; y < static_cast<std::size_t>(r.Height); ++y) {
        // A row uses just two colours of the pattern, picked by its parity: odd rows take p[2] and
        // p[3]. Fetching both gains here leaves only the column parity for the inner loop.
        const double g0 = gewinn[static_cast<std::size_t>(p[2 * (y & 1)])];
        const double g1 = gewinn[static_cast<std::size_t>(p[2 * (y & 1) + 1])];
        for (std::size_t x = 0; x < breite; ++x) {
            const std::size_t i = y * breite + x;
            // With black 512 and white 4608, a sample of 1536 becomes 0.25, and a gain of 2 makes
            // it 0.5. The second limit clips to 1 before demosaicing, so the neighbour means are
            // formed from clipped values.
            const double v = std::clamp(((*r.Samples)[i] - r.BlackLevel) / spanne, 0.0, 1.0);
            ebene[i] = std::min(1.0, v * ((x & 1) ? g1 : g0));
        }
    }
    const std::vector<double> rgb = BayerDemosaic::Bilinear(&ebene, r.Width, r.Height, r.Pattern.get());
    ebene = {};
    // Built once, on the first call that gets this far, and only read afterwards; the language
    // makes that initialisation thread-safe.
    static const Kurvenstufen achtbit;
    const auto m = CameraToSrgb(r.ColorMatrix.get());
    auto aus = std::make_shared<plattform::Bytes>(n * 4);
    std::uint8_t* z = aus->data();
    for (std::size_t i = 0; i < n; ++i) {
        const double* q = &rgb[i * 3];
        // The matrix may push a channel below 0 or above 1; achtbit maps such values to 0 and 255.
        for (std::size_t k = 0; k < 3; ++k) z[i * 4 + k] = achtbit(m[k * 3] * q[0] + m[k * 3 + 1] * q[1] + m[k * 3 + 2] * q[2]);
        z[i * 4 + 3] = 255;
    }
    return RgbaImage(r.Width, r.Height, std::move(aus));
}

std::array<double, 3> DngReader::Weissabgleich(const DngRawImage* raw) {
    return WhiteBalanceGain(Pruefe(raw).AsShotNeutral.get());
}

std::array<double, 9> DngReader::KameraNachSrgb(const DngRawImage* raw) {
    return CameraToSrgb(Pruefe(raw).ColorMatrix.get());
}

// Scales red and blue to green: a neutral of (0.5, 1, 0.25) gives gains (2, 1, 4). The negated
// comparisons send NaN as well as zero and negative entries to the neutral gains, which also rules
// out a division by zero.
std::array<double, 3> DngReader::WhiteBalanceGain(const std::vector<double>* n) {
    if (!n || n->size() != 3 || !((*n)[0] > 0) || !((*n)[1] > 0) || !((*n)[2] > 0)) return {1, 1, 1};
    return {(*n)[1] / (*n)[0], 1, (*n)[1] / (*n)[2]};
}

// The file's matrix leads from XYZ to camera colours. Multiplied by SrgbNachXyz it leads from
// linear sRGB to camera, and the inverse of that product is the matrix wanted.
std::array<double, 9> DngReader::CameraToSrgb(const std::vector<double>* cm) {
    if (!cm || cm->size() != 9) return Identitaet;
    std::vector<double> kamera(9);
    for (std::size_t z = 0; z < 3; ++z)
        for (std::size_t s = 0; s < 3; ++s)
            for (std::size_t k = 0; k < 3; ++k) kamera[z * 3 + s] += (*cm)[z * 3 + k] * SrgbNachXyz[k * 3 + s];
    // Rows scaled so that sRGB white maps to camera (1, 1, 1).
    for (std::size_t z = 0; z < 3; ++z) {
        // With each row summing to 1, the rows of the inverse also sum to 1. Camera (1, 1, 1),
        // which white balance produces for a neutral surface, therefore stays neutral in sRGB.
        const double summe = kamera[z * 3] + kamera[z * 3 + 1] + kamera[z * 3 + 2];
        if (std::abs(summe) < 1e-9) return Identitaet;
        for (std::size_t s = 0; s < 3; ++s) kamera[z * 3 + s] /= summe;
    }
    return Invert3x3(kamera).value_or(Identitaet);
}

// Adjugate divided by determinant, row-major; entries past the ninth are ignored.
std::optional<std::array<double, 9>> DngReader::Invert3x3(const std::vector<double>& m) {
    if (m.size() < 9) throw plattform::BereichsFehler("Die Matrix braucht neun Eintraege.", "m");
    const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // Written as a negated >= so that a NaN determinant also counts as not invertible.
    if (!(std::abs(det) >= 1e-9)) return std::nullopt;
    return std::array<double, 9>{(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det,
                                 (f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det,
                                 (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det};
}

double DngReader::SrgbCurve(double v) noexcept {
    // NaN needs its own case, since clamp would hand it through.
    v = std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
    return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
}

}  // namespace orvane::bilder::dng
