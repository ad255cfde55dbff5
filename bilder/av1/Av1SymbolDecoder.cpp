#include "bilder/av1/Av1SymbolDecoder.h"

#include <algorithm>
#include <bit>

#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

Av1SymbolDecoder::Av1SymbolDecoder(plattform::ByteSicht data, bool disableCdfUpdate) {
    z_.Daten = data.data();
    z_.Laenge = data.size();
    z_.Anpassen = !disableCdfUpdate;
    // SymbolValue is the first 15 bits inverted (zeros past a short tile's end): they fill the
    // window from bit 62 down, as if 15 bits were missing before the window's bottom half.
    startBits_ = data.size() >= 2 ? 15 : 8 * Length();
    z_.Gueltig = -15;
    Auffuellen(z_);
}

Av1SymbolDecoder::Zustand Av1SymbolDecoder::AuffuellenAmEnde(Zustand z) {
    while (z.Gueltig <= 40) {
        const unsigned byte = z.Naechstes < z.Laenge ? z.Daten[z.Naechstes] : 0u;
        z.Fenster |= static_cast<std::uint64_t>(~byte & 0xFFu) << (40 - z.Gueltig);
        ++z.Naechstes;
        z.Gueltig += 8;
    }
    return z;
}

void Av1SymbolDecoder::ZuKurz() {
    throw plattform::ArgumentFehler("AV1: Eine Wahrscheinlichkeitstabelle braucht mindestens zwei Symbole und den Zaehler.",
                                    "cdf");
}

std::uint32_t Av1SymbolDecoder::ReadLiteral(int bits) {
    if (bits < 0 || bits > 32)
        throw plattform::BereichsFehler("AV1: 0 bis 32 Bit sind erlaubt.", "bits");
    std::uint64_t x = 0;
    for (int i = 0; i < bits; ++i) x = 2 * x + (ReadBool() ? 1 : 0);
    return static_cast<std::uint32_t>(x);
}

}  // namespace orvane::bilder::av1
