/*
 * Computes where each subband of a tile lies when all of them share one plane, low bands at the
 * top left. Sizes are halved with rounding up, once per level, and each high band takes what the
 * low band leaves, so the bands tile the plane without gaps.
 */
#include "bilder/jpeg2000/Jpeg2000Geometry.h"

#include <algorithm>

#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg2000 {

namespace {
// Divides by 2^exponent, rounding up: 13 with exponent 2 gives 16 >> 2 = 4. From 62 on the shift
// could overflow, and a positive size gives 1 anyway.
std::int32_t Teile(std::int64_t size, std::int32_t exponent) {
    if (exponent >= 62) return size > 0 ? 1 : 0;
    return static_cast<std::int32_t>((size + (std::int64_t{1} << exponent) - 1) >> exponent);
}
}  // namespace

std::int32_t Jpeg2000Geometry::ResolutionSize(std::int32_t size, std::int32_t levels, std::int32_t r) {
    return Teile(size, levels - r);
}

std::vector<Jpeg2000Band> Jpeg2000Geometry::Subbands(std::int32_t w, std::int32_t h, std::int32_t levels) {
    if (w <= 0 || h <= 0) throw plattform::BereichsFehler("Breite und Hoehe muessen positiv sein.", "width");
    if (levels < 0) throw plattform::BereichsFehler("Die Stufenzahl darf nicht negativ sein.", "levels");
    std::vector<Jpeg2000Band> bands;
    bands.push_back({0, Jpeg2000Subband::LL, 0, 0, Teile(w, levels), Teile(h, levels)});
    for (std::int32_t r = 1; r <= levels; ++r) {
        // Width 13 with two levels gives 4 + 3 at r = 1 and 7 + 6 at r = 2. Width 1 leaves high
        // bands of width 0.
        const std::int32_t lw = Teile(w, levels - r + 1), hw = Teile(w, levels - r) - lw;
        const std::int32_t lh = Teile(h, levels - r + 1), hh = Teile(h, levels - r) - lh;
        bands.push_back({r, Jpeg2000Subband::HL, lw, 0, hw, lh});
        bands.push_back({r, Jpeg2000Subband::LH, 0, lh, lw, hh});
        bands.push_back({r, Jpeg2000Subband::HH, lw, lh, hw, hh});
    }
    return bands;
}

std::pair<std::int32_t, std::int32_t> Jpeg2000Geometry::ResolutionExtent(const std::vector<Jpeg2000Band>& bands,
                                                                         std::int32_t r) {
    std::int32_t w = 0, h = 0;
    for (const auto& b : bands)
        if (b.Resolution == r) {
            w = std::max(w, b.OffsetX + b.Width);
            h = std::max(h, b.OffsetY + b.Height);
        }
    return {w, h};
}

}  // namespace orvane::bilder::jpeg2000
