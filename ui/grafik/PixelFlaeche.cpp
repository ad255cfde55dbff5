/*
 * Allocates the zeroed pixel array after a size check and packs colours into the premultiplied
 * format it holds.
 */
#include "ui/grafik/PixelFlaeche.h"

#include "ui/grafik/Argumente.h"

namespace orvane::ui {

PixelFlaeche::PixelFlaeche(std::int32_t breite, std::int32_t hoehe) : breite_(breite), hoehe_(hoehe) {
    // The product is formed in 64 bits, so 65536 × 65536 is rejected instead of wrapping to 0; a
    // zero side passes.
    if (breite < 0 || hoehe < 0 || std::int64_t{breite} * hoehe > HoechstePixel)
        AusserhalbBereich("breite",
                          "Unzulässige Flächengrösse " + std::to_string(breite) + " × " + std::to_string(hoehe) + ".");
    Pixel.assign(static_cast<std::size_t>(std::int64_t{breite} * hoehe), 0u);
}

std::uint32_t PixelFlaeche::Vormultipliziert(Color farbe) {
    std::uint32_t a = farbe.A;
    auto mal = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mal(farbe.R) << 16) | (mal(farbe.G) << 8) | mal(farbe.B);
}

}  // namespace orvane::ui
