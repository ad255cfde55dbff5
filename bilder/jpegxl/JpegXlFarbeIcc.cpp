// Conversion of linear sRGB planes into an embedded ICC profile: through the built-in sRGB
// matrix/curve profile and the embedded profile's backward table, or, for a matrix/curve profile
// without one, through the inverse of its matrix and curves.
#include <algorithm>
#include <cmath>
#include <optional>

#include "bilder/farbe/IccColor.h"
#include "bilder/farbe/IccColorConverter.h"
#include "bilder/farbe/IccStandardProfiles.h"
#include "bilder/jpegxl/JpegXlFarbe.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

namespace {

using namespace farbe;

// Inverse of a monotonic tone curve on 0..1: closed form for gamma curves, bisection otherwise.
double Umkehr(const IccToneCurve& k, double y) {
    if (std::isnan(y)) return 0;
    if (k.Kind == IccToneCurve::Identity) return std::clamp(y, 0.0, 1.0);
    if (k.Kind == IccToneCurve::GammaKurve && k.Gamma > 0) return std::pow(std::clamp(y, 0.0, 1.0), 1 / k.Gamma);
    const bool steigend = k.Evaluate(1) >= k.Evaluate(0);
    double lo = 0, hi = 1;
    for (int i = 0; i < 40; ++i) {
        const double m = (lo + hi) / 2;
        if ((k.Evaluate(m) < y) == steigend) lo = m;
        else hi = m;
    }
    return (lo + hi) / 2;
}

}  // namespace

double JpegXlFarbe::SrgbKodierer::Kodiere(float x) noexcept {
    if (x <= 0.0031308f) return 12.92 * static_cast<double>(x);
    return 1.055 * std::pow(static_cast<double>(x), 0.4166666666666667) - 0.055;
}

std::vector<std::vector<float>> JpegXlFarbe::LinearSrgbNachIcc(const float* r, const float* g, const float* b, std::size_t n,
                                                               const plattform::Bytes& bytes, std::int32_t kanaele) {
    std::optional<IccProfile> eingebettet;
    if (!IccProfile::TryParse(bytes, eingebettet) || !eingebettet)
        throw plattform::NichtUnterstuetzt("JPEG XL: das eingebettete ICC-Profil ist nicht lesbar.");
    const plattform::Bytes eigeneBytes = IccStandardProfiles::BuildMatrixTrcRgb();
    const IccProfile eigenes = IccProfile::Parse(eigeneBytes);
    const std::optional<IccColorConverter> wandler = IccColorConverter::Create(eigenes, *eingebettet, IccRenderingIntent::MediaRelative);
    const std::optional<IccColorTransform> hin = IccColorTransform::Create(eigenes, IccRenderingIntent::MediaRelative);
    const std::optional<IccColorTransform> matrixZiel = wandler ? std::nullopt : IccColorTransform::FromMatrixTrc(*eingebettet);
    if (!hin || (!wandler && !matrixZiel))
        throw plattform::NichtUnterstuetzt("JPEG XL: in das eingebettete ICC-Profil laesst sich nicht umrechnen.");
    const IccColorTransform& vorwaerts = wandler ? wandler->Forward : *hin;
    const std::int32_t ausgaenge = wandler ? wandler->Backward.Lut().OutputChannels : 3;
    const auto zahl = static_cast<std::size_t>(std::max(0, std::min(ausgaenge, kanaele)));
    const IccMatrix umgekehrt = matrixZiel ? IccColor::Invert(matrixZiel->Matrix()) : IccMatrix{};
    std::vector<std::vector<float>> aus(zahl, std::vector<float>(n));
    const float* ein[3] = {r, g, b};
    for (std::size_t i = 0; i < n; ++i) {
        // The built-in profile is matrix/curve: its curves undone by their own inverse leave the
        // matrix, applied to the unclamped linear values so that colours outside sRGB survive.
        IccXyz xyz;
        if (!vorwaerts.Lut()) {
            xyz = IccColor::MultiplyVector(vorwaerts.Matrix(), IccXyz{ein[0][i], ein[1][i], ein[2][i]});
        } else {
            double geraet[3];
            for (std::size_t c = 0; c < 3; ++c)
                geraet[c] = std::clamp(Umkehr(vorwaerts.Curves()[c], static_cast<double>(ein[c][i])), 0.0, 1.0);
            xyz = vorwaerts.ToConnectionSpace(geraet);
        }
        if (wandler) {
            const std::vector<double> d = wandler->Backward.FromConnectionSpace(xyz.X, xyz.Y, xyz.Z);
            if (d.size() < zahl) throw plattform::BereichsFehler("JPEG XL: das ICC-Profil liefert zu wenige Werte.", "profile");
            for (std::size_t c = 0; c < zahl; ++c) aus[c][i] = static_cast<float>(d[c]);
        } else {
            const IccXyz lin = IccColor::MultiplyVector(umgekehrt, xyz);
            const double l[3] = {lin.X, lin.Y, lin.Z};
            for (std::size_t c = 0; c < zahl; ++c) aus[c][i] = static_cast<float>(Umkehr(matrixZiel->Curves()[c], l[c]));
        }
    }
    return aus;
}

}  // namespace orvane::bilder
