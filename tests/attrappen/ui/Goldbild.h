#pragma once

// Reviewed pictures of the look tests: a drawn picture is compared pixel by pixel with a PNG below
// tests/daten/; with ORVANE_GOLDEN_NEU=1 in the environment the comparison writes the picture
// instead and passes. The callers link libpng.

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/grafik/Color.h"
#include "ui/hosts/HeadlessFenster.h"

namespace orvane::ui::test {

// The straight colour of a premultiplied BGRA pixel.
inline Color Gerade(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    auto kanal = [&](int verschiebung) -> std::uint8_t {
        const std::uint32_t c = (p >> verschiebung) & 0xFF;
        return a == 0 ? 0 : static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
    };
    return Color{static_cast<std::uint8_t>(a), kanal(16), kanal(8), kanal(0)};
}

// Empty when the straight colours (row by row) equal the picture `datei`, else what differs.
inline std::string VergleicheMitGolden(const std::string& datei, const std::vector<Color>& pixel, std::int32_t breite,
                                       std::int32_t hoehe) {
    std::vector<std::uint8_t> ist(pixel.size() * 4);
    for (std::size_t i = 0; i < pixel.size(); ++i) {
        ist[i * 4] = pixel[i].R;
        ist[i * 4 + 1] = pixel[i].G;
        ist[i * 4 + 2] = pixel[i].B;
        ist[i * 4 + 3] = pixel[i].A;
    }
    png_image bild{};
    bild.version = PNG_IMAGE_VERSION;
    bild.format = PNG_FORMAT_RGBA;
    if (const char* neu = std::getenv("ORVANE_GOLDEN_NEU"); neu != nullptr && std::string(neu) == "1") {
        bild.width = static_cast<png_uint_32>(breite);
        bild.height = static_cast<png_uint_32>(hoehe);
        if (png_image_write_to_file(&bild, datei.c_str(), 0, ist.data(), 0, nullptr) == 0)
            return datei + " lässt sich nicht schreiben.";
        return "";
    }
    if (png_image_begin_read_from_file(&bild, datei.c_str()) == 0) return datei + " fehlt oder ist kein PNG.";
    bild.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> soll(PNG_IMAGE_SIZE(bild));
    if (png_image_finish_read(&bild, nullptr, soll.data(), 0, nullptr) == 0) return datei + " ist beschädigt.";
    if (static_cast<std::int32_t>(bild.width) != breite || static_cast<std::int32_t>(bild.height) != hoehe)
        return "Größe " + std::to_string(breite) + "x" + std::to_string(hoehe) + " statt " + std::to_string(bild.width) +
               "x" + std::to_string(bild.height);
    std::size_t anders = 0, erstes = 0;
    for (std::size_t i = 0; i < ist.size(); i += 4)
        if (ist[i] != soll[i] || ist[i + 1] != soll[i + 1] || ist[i + 2] != soll[i + 2] || ist[i + 3] != soll[i + 3]) {
            if (anders++ == 0) erstes = i / 4;
        }
    if (anders == 0) return "";
    const auto b = static_cast<std::size_t>(breite);
    return std::to_string(anders) + " Pixel weichen ab, das erste bei (" + std::to_string(erstes % b) + ", " +
           std::to_string(erstes / b) + ")";
}

// The same for everything a headless window presented last.
inline std::string VergleicheMitGolden(const std::string& datei, const PixelFlaeche& flaeche) {
    std::vector<Color> bild(flaeche.Pixel.size());
    for (std::size_t i = 0; i < flaeche.Pixel.size(); ++i) bild[i] = Gerade(flaeche.Pixel[i]);
    return VergleicheMitGolden(datei, bild, flaeche.Breite(), flaeche.Hoehe());
}

}  // namespace orvane::ui::test
