/*
 * Create settles once that the profile has a three-input table; FromConnectionSpace then only
 * encodes XYZ as that table's 0..1 triple and interpolates in it.
 */
#include "bilder/farbe/IccBackwardTransform.h"

#include "bilder/farbe/IccColor.h"
#include "bilder/farbe/IccLesen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::farbe {

std::optional<IccBackwardTransform> IccBackwardTransform::Create(const IccProfile& profil, IccRenderingIntent intent) {
    const auto daten = profil.TagData(IccTabellenTag("B2A", intent));
    if (daten.empty()) return std::nullopt;
    try {
        auto lut = IccMultiLut::Parse(daten);
        // The table is fed a PCS triple; any other input count is unusable.
        if (lut.InputChannels != 3) return std::nullopt;
        return IccBackwardTransform(std::move(lut), profil.ConnectionSpace, profil.MajorVersion < 4);
    } catch (const plattform::UngueltigeDaten&) {
        return std::nullopt;
    }
}

std::vector<double> IccBackwardTransform::FromConnectionSpace(double x, double y, double z) const {
    double v[3];
    if (pcs_ == IccColorSpace::Lab) {
        const auto lab = IccColor::XyzToLab({x, y, z}, IccColor::D50);
        // The divisor must match the factor in IccColorTransform::ToConnectionSpace. Below major
        // version 4, L 100 is fed as 100 / 100.390625 = 0.9961, otherwise as 1.
        v[0] = lab.L / (altesLab_ ? 100.390625 : 100.0);
        v[1] = (lab.A + 128) / 255;
        v[2] = (lab.B + 128) / 255;
    } else {
        // XYZ 1.0 is encoded as 32768 / 65535, about 0.5, so values up to about 1.99997 fit before
        // the clamp.
        constexpr double Skala = 32768.0 / 65535.0;
        v[0] = x * Skala;
        v[1] = y * Skala;
        v[2] = z * Skala;
    }
    for (double& w : v) w = IccBegrenzt(w);
    // The pointer overload checks no sizes: it reads three values, as Create ensured, and writes
    // OutputChannels of them.
    std::vector<double> aus(static_cast<std::size_t>(lut_.OutputChannels));
    lut_.Evaluate(v, aus.data());
    return aus;
}

}  // namespace orvane::bilder::farbe
