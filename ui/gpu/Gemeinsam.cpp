/*
 * Does the checking and arithmetic that an upload or a draw needs before it reaches a graphics
 * API. For an upload, Ebenen has Schreibbereich validate and clip the rectangle, then splits it
 * into planes. For a draw, Ersetzt and Unskaliert say whether a shortcut applies, and Werte lays
 * out the constants that the shaders in Spirv.cpp read. No state is kept between calls.
 */
#include "ui/gpu/Gemeinsam.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "plattform/Fehler.h"

namespace orvane::ui::gpu {

using plattform::ArgumentFehler;
using plattform::BereichsFehler;

void Gemeinsam::PruefeGroesse(int breite, int hoehe, int max, GpuFormat format) {
    if (breite <= 0) throw BereichsFehler("Die Breite muss mindestens 1 sein.", "breite");
    if (hoehe <= 0) throw BereichsFehler("Die Höhe muss mindestens 1 sein.", "hoehe");
    if (breite > max) {
        throw BereichsFehler("Die Breite darf höchstens " + std::to_string(max) + " sein.", "breite");
    }
    if (hoehe > max) throw BereichsFehler("Die Höhe darf höchstens " + std::to_string(max) + " sein.", "hoehe");
    // Each chroma sample covers two by two luma pixels, so an odd edge would leave half a sample
    // over.
    if (format == GpuFormat::Nv12 && (breite % 2 != 0 || hoehe % 2 != 0)) {
        throw BereichsFehler("NV12 braucht gerade Breite und Höhe.", "breite");
    }
    if (format != GpuFormat::Bgra && format != GpuFormat::Nv12) {
        throw BereichsFehler("Unbekanntes Texturformat " + std::to_string(static_cast<int>(format)) + ".", "format");
    }
}

// The four rectangle references are rewritten only when the result is true; on false or an
// exception they keep the caller's values. Data is checked against the unclipped rectangle, so a
// short buffer throws even if the rectangle lies wholly outside the texture.
bool Gemeinsam::Schreibbereich(const IGpuTextur& textur, int& x, int& y, int& breite, int& hoehe,
                               std::span<const std::uint8_t> daten, int zeilenlaenge, std::int64_t& start,
                               std::int64_t& chromaStart) {
    start = 0;
    chromaStart = 0;
    const bool nv12 = textur.Format() == GpuFormat::Nv12;
    const std::int64_t bpp = nv12 ? 1 : 4;
    if (breite <= 0 || hoehe <= 0) return false;
    if (nv12 && (x % 2 != 0 || y % 2 != 0 || breite % 2 != 0 || hoehe % 2 != 0)) {
        throw ArgumentFehler("NV12: x, y, Breite und Höhe müssen gerade sein.", "daten");
    }
    // bpp is 64 bits wide, so the product cannot overflow for a large breite.
    if (breite * bpp > zeilenlaenge) throw ArgumentFehler("Zeilenabstand kleiner als eine Zeile.", "zeilenlaenge");
    const std::int64_t zeilen = nv12 ? std::int64_t{hoehe} + hoehe / 2 : hoehe;
    // The last row needs only its pixels, not a full row distance. Nv12 with breite 8, hoehe 4 and
    // zeilenlaenge 8 has 4 + 2 rows and needs 5 * 8 + 8 = 48 bytes.
    const std::int64_t noetig = (zeilen - 1) * zeilenlaenge + breite * bpp;
    if (static_cast<std::int64_t>(daten.size()) < noetig) {
        throw ArgumentFehler("Zu wenig Daten für den Bereich.", "daten");
    }
    // Sums in 64 bits: x + breite may pass the int range.
    const std::int64_t x0 = std::max(x, 0);
    const std::int64_t y0 = std::max(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + breite, textur.Breite());
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + hoehe, textur.Hoehe());
    if (x1 <= x0 || y1 <= y0) return false;
    // Skips the rows and pixels cut off at the top and left. With that Nv12 upload at x = -2, y =
    // -2, start is 2 * 8 + 2 = 18.
    start = (y0 - y) * zeilenlaenge + (x0 - x) * bpp;
    // Chroma begins after all hoehe luma rows and has half as many rows. Its x offset is not
    // halved, as a pair takes two bytes for two luma pixels: here 32 + 8 + 2 = 42. The value has a
    // meaning for Nv12 only.
    chromaStart = std::int64_t{hoehe} * zeilenlaenge + ((y0 - y) / 2) * zeilenlaenge + (x0 - x);
    // Written last, because both offsets need the caller's x, y and hoehe.
    x = static_cast<int>(x0);
    y = static_cast<int>(y0);
    breite = static_cast<int>(x1 - x0);
    hoehe = static_cast<int>(y1 - y0);
    return true;
}

std::vector<Gemeinsam::Ebene> Gemeinsam::Ebenen(const IGpuTextur& textur, int x, int y, int breite, int hoehe,
                                                std::span<const std::uint8_t> daten, int zeilenlaenge) {
    std::int64_t start = 0;
    std::int64_t chroma = 0;
    if (!Schreibbereich(textur, x, y, breite, hoehe, daten, zeilenlaenge, start, chroma)) return {};
    std::vector<Ebene> ebenen;
    if (textur.Format() == GpuFormat::Bgra) {
        ebenen.push_back({0, x, y, breite, hoehe, 4, start});
    } else {
        ebenen.push_back({0, x, y, breite, hoehe, 1, start});
        // The chroma rectangle counts pairs, hence half the size at 2 bytes each. The example
        // above, clipped to 6 by 2, gives 3 by 1 pairs from byte 42, ending at byte 48.
        if (breite >= 2 && hoehe >= 2) ebenen.push_back({1, x / 2, y / 2, breite / 2, hoehe / 2, 2, chroma});
    }
    for (const auto& e : ebenen) {
        // The driver reads as far as the rectangle reaches; a short buffer must not be read past.
        const std::int64_t ende = e.Start + (std::int64_t{e.Hoehe} - 1) * zeilenlaenge + std::int64_t{e.Breite} * e.Bpp;
        if (ende > static_cast<std::int64_t>(daten.size())) {
            throw BereichsFehler("Die Zeile reicht über das Ende der Daten hinaus.", "daten");
        }
    }
    return ebenen;
}

// A NaN in ziel fails the comparisons and so gives false.
bool Gemeinsam::Ersetzt(const std::optional<GpuFarbe>& fuellung, const GpuRechteck& ziel, int breite, int hoehe) {
    return fuellung && fuellung->R == 0 && fuellung->G == 0 && fuellung->B == 0 && fuellung->A == 0 && ziel.X <= 0 &&
           ziel.Y <= 0 && ziel.X + ziel.Breite >= static_cast<float>(breite) &&
           ziel.Y + ziel.Hoehe >= static_cast<float>(hoehe);
}

// A true result lets Fensterbild cast the fields to int without losing a fraction. Moving {0, 0,
// 10, 10} to {5, 5, 10, 10} passes; a target X of 5.5 does not.
bool Gemeinsam::Unskaliert(const GpuRechteck& quelle, const GpuRechteck& ziel) {
    // Infinity equals its own floor, so it needs the separate test.
    const auto ganz = [](float wert) { return std::isfinite(wert) && std::floor(wert) == wert; };
    return quelle.Breite == ziel.Breite && quelle.Hoehe == ziel.Hoehe && ganz(quelle.X) && ganz(quelle.Y) &&
           ganz(ziel.X) && ganz(ziel.Y) && ganz(quelle.Breite) && ganz(quelle.Hoehe);
}

// A NaN opacity fails the comparison and draws nothing.
bool Gemeinsam::Zeichnet(const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) {
    return !quelle.IstLeer() && !ziel.IstLeer() && deckkraft > 0;
}

// On false, werte keeps its former content, so callers must not draw with it.
bool Gemeinsam::Werte(int texturBreite, int texturHoehe, int zielBreite, int zielHoehe, bool nv12, bool spiegeln,
                      WerteFeld& werte, const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) {
    if (!Zeichnet(quelle, ziel, deckkraft)) return false;
    if (texturBreite <= 0 || texturHoehe <= 0 || zielBreite <= 0 || zielHoehe <= 0) return false;
    const float zb = static_cast<float>(zielBreite);
    const float zh = static_cast<float>(zielHoehe);
    const float tb = static_cast<float>(texturBreite);
    const float th = static_cast<float>(texturHoehe);
    // Pixel rows count downwards while clip y counts upwards here. In a target of 200 by 100, ziel
    // {50, 25, 100, 50} gives left -0.5, top 0.5, right 0.5 and bottom -0.5; spiegeln negates top
    // and bottom.
    float oben = 1 - ziel.Y / zh * 2;
    float unten = 1 - (ziel.Y + ziel.Hoehe) / zh * 2;
    if (spiegeln) {
        oben = -oben;
        unten = -unten;
    }
    // The order is a contract with the shaders: Ecke reads the first two groups of four, Pixel the
    // first two floats of the third.
    werte = {ziel.X / zb * 2 - 1,
             oben,
             (ziel.X + ziel.Breite) / zb * 2 - 1,
             unten,
             quelle.X / tb,
             quelle.Y / th,
             (quelle.X + quelle.Breite) / tb,
             (quelle.Y + quelle.Hoehe) / th,
             std::min(deckkraft, 1.0f),
             nv12 ? 1.0f : 0.0f,
             0, 0, 0, 0, 0, 0};
    return true;
}

}  // namespace orvane::ui::gpu
