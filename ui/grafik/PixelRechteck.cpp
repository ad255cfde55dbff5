/*
 * Intersects two pixel rectangles by their half-open edges, computed in 64 bits.
 */
#include "ui/grafik/PixelRechteck.h"

#include <algorithm>

namespace orvane::ui {

PixelRechteck PixelRechteck::Schnitt(const PixelRechteck& andere) const {
    std::int64_t links = std::max(X, andere.X);
    std::int64_t rechts = std::min(std::int64_t{X} + Breite, std::int64_t{andere.X} + andere.Breite);
    std::int64_t oben = std::max(Y, andere.Y);
    std::int64_t unten = std::min(std::int64_t{Y} + Hoehe, std::int64_t{andere.Y} + andere.Hoehe);
    // Rectangles that merely touch count as empty: columns 0 … 9 and 10 … 19 give links = 10 and
    // rechts = 10.
    if (links < rechts && oben < unten)
        return PixelRechteck{static_cast<std::int32_t>(links), static_cast<std::int32_t>(oben),
                             static_cast<std::int32_t>(rechts - links), static_cast<std::int32_t>(unten - oben)};
    return PixelRechteck{};
}

}  // namespace orvane::ui
