#include "bilder/jpeg/JpegZweiZwei.h"

#include "bilder/jpeg/JpegFarbTafeln.h"
#include "bilder/jpeg/JpegVektor.h"

namespace orvane::bilder::jpeg {

void JpegZweiZwei::Wandle(const Zeilen& z, std::uint8_t* rgb) {
    std::size_t j = 0;
    if (JpegVektor::Avx2 && z.Chroma > 9) {
        WandleSkalar(z, rgb, 0, 1);
        j = WandleAvx2(z, rgb);
    }
    WandleSkalar(z, rgb, j, z.Chroma);
}

void JpegZweiZwei::WandleSkalar(const Zeilen& z, std::uint8_t* rgb, std::size_t von, std::size_t bis) {
    if (von >= bis) return;
    const JpegFarbTafeln& t = JpegFarbTafeln::Fuer(8);
    const std::int32_t* crR = t.CrR.data();
    const std::int32_t* cbB = t.CbB.data();
    const std::int32_t* crG = t.CrG.data();
    const std::int32_t* cbG = t.CbG.data();
    const std::uint8_t* grenze = JpegFarbTafeln::Begrenzung().data() + 256;
    const std::uint8_t* l = z.Y;
    auto pixel = [&](std::size_t x, std::int32_t b, std::int32_t r) {
        const std::int32_t y0 = l[x];
        const auto bi = static_cast<std::size_t>(b), ri = static_cast<std::size_t>(r);
        const std::uint8_t rot = grenze[y0 + crR[ri]];
        const std::uint8_t gruen = grenze[y0 + ((cbG[bi] + crG[ri]) >> 16)];
        const std::uint8_t blau = grenze[y0 + cbB[bi]];
        rgb[3 * x] = rot;
        rgb[3 * x + 1] = gruen;
        rgb[3 * x + 2] = blau;
    };
    auto cb = [&](std::size_t j) { return 3 * std::int32_t{z.CbNah[j]} + std::int32_t{z.CbFern[j]}; };
    auto cr = [&](std::size_t j) { return 3 * std::int32_t{z.CrNah[j]} + std::int32_t{z.CrFern[j]}; };
    const std::size_t n = z.Chroma;
    // Column sums: previous, current and next; the edge columns stand in for their missing
    // neighbours.
    std::int32_t bVor = cb(von == 0 ? 0 : von - 1), rVor = cr(von == 0 ? 0 : von - 1);
    std::int32_t bJetzt = cb(von), rJetzt = cr(von);
    for (std::size_t j = von; j < bis; ++j) {
        const bool letzte = j + 1 == n;
        const std::int32_t bNach = letzte ? bJetzt : cb(j + 1);
        const std::int32_t rNach = letzte ? rJetzt : cr(j + 1);
        pixel(2 * j, (3 * bJetzt + bVor + 8) >> 4, (3 * rJetzt + rVor + 8) >> 4);
        if (2 * j + 1 < z.Breite) pixel(2 * j + 1, (3 * bJetzt + bNach + 7) >> 4, (3 * rJetzt + rNach + 7) >> 4);
        bVor = bJetzt;
        rVor = rJetzt;
        bJetzt = bNach;
        rJetzt = rNach;
    }
}

}  // namespace orvane::bilder::jpeg
