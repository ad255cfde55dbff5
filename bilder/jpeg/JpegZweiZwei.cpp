/*
 * Turns one 4:2:0 row into RGB by giving the middle chroma columns to the AVX2 form and the ends,
 * or the whole row, to the scalar loop, which carries its column sums forward instead of forming
 * them again.
 */
#include "bilder/jpeg/JpegZweiZwei.h"

#include "bilder/jpeg/JpegFarbTafeln.h"
#include "bilder/jpeg/JpegVektor.h"

namespace orvane::bilder::jpeg {

void JpegZweiZwei::Wandle(const Zeilen& z, std::uint8_t* rgb) {
    std::size_t j = 0;
    // The first vector step reads columns 0 to 17, so it needs at least 18. With 40 columns it
    // covers 1..32 and returns 33, leaving 33..39 to the scalar call.
    if (JpegVektor::Avx2 && z.Chroma > 17) {
        WandleSkalar(z, rgb, 0, 1);
        j = WandleAvx2(z, rgb);
    }
    WandleSkalar(z, rgb, j, z.Chroma);
}

void JpegZweiZwei::WandleSkalar(const Zeilen& z, std::uint8_t* rgb, std::size_t von, std::size_t bis) {
    if (von >= bis) return;
    const JpegFarbTafeln::Acht t(JpegFarbTafeln::Fuer(8));
    const std::uint8_t* l = z.Y;
    auto pixel = [&](std::size_t x, std::int32_t b, std::int32_t r) {
        t.Pixel(l[x], static_cast<std::size_t>(b), static_cast<std::size_t>(r), rgb + 3 * x);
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
        // With an odd Breite the last column yields one pixel.
        if (2 * j + 1 < z.Breite) pixel(2 * j + 1, (3 * bJetzt + bNach + 7) >> 4, (3 * rJetzt + rNach + 7) >> 4);
        bVor = bJetzt;
        rVor = rJetzt;
        bJetzt = bNach;
        rJetzt = rNach;
    }
}

}  // namespace orvane::bilder::jpeg
