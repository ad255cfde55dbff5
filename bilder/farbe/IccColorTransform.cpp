/*
 * Create picks one of two ways to reach XYZ and records the choice by filling lut_ or leaving it
 * empty. The A2B table is tried first; if it is absent or unusable, FromMatrixTrc tries the curve
 * and colorant tags. ToConnectionSpace later branches on lut_ alone: it either undoes the table's
 * 0..1 encoding or multiplies the curve results by the matrix.
 */
#include "bilder/farbe/IccColorTransform.h"

#include <string>

#include "bilder/farbe/IccLesen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::farbe {

namespace {

using plattform::UngueltigeDaten;

// Reads X, Y and Z at bytes 8, 12 and 16, behind the signature and four more bytes. An empty tag
// fails the length test and ends as UngueltigeDaten.
IccXyz Spalte(const IccProfile& profil, const char* signatur) {
    const IccTagLeser tag(profil.TagData(signatur));
    if (tag.Laenge() < 20 || tag.Ascii(0, 4) != "XYZ ")
        throw UngueltigeDaten(std::string("Der Tag '") + signatur + "' ist kein XYZ-Wert.");
    return {tag.S15Fixed16(8), tag.S15Fixed16(12), tag.S15Fixed16(16)};
}

}  // namespace

std::optional<IccColorTransform> IccColorTransform::Create(const IccProfile& profil, IccRenderingIntent intent) {
    const auto daten = profil.TagData(IccTabellenTag("A2B", intent));
    if (!daten.empty()) {
        // A broken table is not the end: the exception is swallowed and control drops to the
        // matrix/TRC attempt below.
        try {
            auto lut = IccMultiLut::Parse(daten);
            // Fewer than three outputs give no PCS triple; such a table is unusable.
            if (lut.OutputChannels >= 3) {
                IccColorTransform t;
                t.eingaenge_ = lut.InputChannels;
                t.lut_ = std::move(lut);
                t.pcs_ = profil.ConnectionSpace;
                t.altesLab_ = profil.MajorVersion < 4;
                return t;
            }
        } catch (const UngueltigeDaten&) {
        }
    }
    return FromMatrixTrc(profil);
}

std::optional<IccColorTransform> IccColorTransform::FromMatrixTrc(const IccProfile& profil) {
    if (profil.ColorSpace != IccColorSpace::Rgb || !profil.HasMatrixTrc()) return std::nullopt;
    try {
        IccColorTransform t;
        t.kurven_ = {IccToneCurve::Parse(profil.TagData("rTRC")), IccToneCurve::Parse(profil.TagData("gTRC")),
                     IccToneCurve::Parse(profil.TagData("bTRC"))};
        const auto r = Spalte(profil, "rXYZ"), g = Spalte(profil, "gXYZ"), b = Spalte(profil, "bXYZ");
        // Each colorant is a column: curve results of 1, 0, 0 give exactly r.X, r.Y, r.Z.
        t.matrix_ = {r.X, g.X, b.X, r.Y, g.Y, b.Y, r.Z, g.Z, b.Z};
        // The inverse is discarded; the call is there for its exception, which turns a singular
        // matrix into no transform.
        IccColor::Invert(t.matrix_);
        return t;
    } catch (const UngueltigeDaten&) {
        return std::nullopt;
    }
}

IccXyz IccColorTransform::ToConnectionSpace(std::span<const double> geraet) const {
    if (static_cast<int>(geraet.size()) != eingaenge_)
        throw plattform::ArgumentFehler("Der Geraetewert braucht " + std::to_string(eingaenge_) +
                                            " Kanaele, geliefert wurden " + std::to_string(geraet.size()) + ".",
                                        "device");
    if (!lut_)
        return IccColor::MultiplyVector(matrix_, {kurven_[0].Evaluate(geraet[0]), kurven_[1].Evaluate(geraet[1]),
                                                  kurven_[2].Evaluate(geraet[2])});
    // Sized for the widest table, as Evaluate writes OutputChannels values; those from the fourth
    // on are ignored.
    std::array<double, IccMultiLut::HoechstensKanaele> t{};
    lut_->Evaluate(geraet.data(), t.data());
    // Inverse of the encoding in IccBackwardTransform; the scales there and here have to change
    // together.
    if (pcs_ == IccColorSpace::Lab)
        return IccColor::LabToXyz({t[0] * (altesLab_ ? 100.390625 : 100.0), t[1] * 255 - 128, t[2] * 255 - 128},
                                  IccColor::D50);
    constexpr double Skala = 65535.0 / 32768.0;
    return {t[0] * Skala, t[1] * Skala, t[2] * Skala};
}

}  // namespace orvane::bilder::farbe
