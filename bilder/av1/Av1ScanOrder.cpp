/*
 * Builds the order in which a transform block's coefficients are visited, as a list of row-major
 * positions. For maps size and transform type to one of three patterns and generates the list
 * anew; Cached keeps all results in a table and hands out references to them. The two functions
 * group the transform types in the same way, and a change to one grouping has to be made in the
 * other as well.
 */
#include "bilder/av1/Av1ScanOrder.h"

#include <algorithm>
#include <array>

#include "bilder/av1/Av1TransformSizeInfo.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

std::vector<std::int32_t> Av1ScanOrder::For(Av1TransformSize size, Av1TransformType type) {
    // AV1 codes at most 32 coefficients per direction, so a side of 64 is scanned as 32. Positions
    // then count in rows of the reduced width: 16 for TX_16X64, 32 for the other sizes with a 64
    // side.
    if (size == Av1TransformSize::TX_16X64) return Diagonal(16, 32);
    if (size == Av1TransformSize::TX_64X16) return Diagonal(32, 16);
    const int w = Av1TransformSizeInfo::Width(size), h = Av1TransformSizeInfo::Height(size);
    if (w == 64 || h == 64) return Diagonal(32, 32);
    switch (type) {
        case Av1TransformType::V_DCT:
        case Av1TransformType::V_ADST:
        case Av1TransformType::V_FLIPADST:
            return ByRow(w, h);
        case Av1TransformType::H_DCT:
        case Av1TransformType::H_ADST:
        case Av1TransformType::H_FLIPADST:
            return ByColumn(w, h);
        default:
            return Diagonal(w, h);
    }
}

// The table is filled once, on the first call, and initialisation of a local static is
// thread-safe. It is never changed or freed before program exit, so callers may keep the
// reference.
const std::vector<std::int32_t>& Av1ScanOrder::Cached(Av1TransformSize size, Av1TransformType type) {
    // One order per size and scan kind: diagonal, by row (vertical types), by column (horizontal).
    static const std::array<std::array<std::vector<std::int32_t>, 3>, 19> alle = [] {
        std::array<std::array<std::vector<std::int32_t>, 3>, 19> a;
        for (std::size_t t = 0; t < 19; ++t) {
            // One representative type per pattern is enough, because For treats all types of a
            // group alike. Sizes with a side of 64 get the same diagonal order in all three slots.
            a[t][0] = For(static_cast<Av1TransformSize>(t), Av1TransformType::DCT_DCT);
            a[t][1] = For(static_cast<Av1TransformSize>(t), Av1TransformType::V_DCT);
            a[t][2] = For(static_cast<Av1TransformSize>(t), Av1TransformType::H_DCT);
        }
        return a;
    }();
    const auto t = static_cast<std::size_t>(size);
    if (t >= alle.size()) throw plattform::UngueltigeDaten("AV1: unbekannte Transformationsgroesse.");
    switch (type) {
        case Av1TransformType::V_DCT:
        case Av1TransformType::V_ADST:
        case Av1TransformType::V_FLIPADST:
            return alle[t][1];
        case Av1TransformType::H_DCT:
        case Av1TransformType::H_ADST:
        case Av1TransformType::H_FLIPADST:
            return alle[t][2];
        default:
            return alle[t][0];
    }
}

std::vector<std::int32_t> Av1ScanOrder::ByRow(int w, int h) {
    std::vector<std::int32_t> s;
    s.reserve(static_cast<std::size_t>(w * h));
    for (int i = 0; i < w * h; ++i) s.push_back(i);
    return s;
}

std::vector<std::int32_t> Av1ScanOrder::ByColumn(int w, int h) {
    std::vector<std::int32_t> s;
    s.reserve(static_cast<std::size_t>(w * h));
    // Walks down each column in turn; for w = 4 the list starts 0, 4, 8.
    for (int c = 0; c < w; ++c)
        for (int r = 0; r < h; ++r) s.push_back(r * w + c);
    return s;
}

// Visits the w + h - 1 anti-diagonals, on each of which row + column = d. A 4x4 block starts 0, 1,
// 4, 8, 5, 2.
std::vector<std::int32_t> Av1ScanOrder::Diagonal(int w, int h) {
    std::vector<std::int32_t> s;
    s.reserve(static_cast<std::size_t>(w * h));
    for (int d = 0; d <= w + h - 2; ++d) {
        // First and last row of the diagonal inside the block: for 4x4 and d = 5 these are rows 2
        // and 3, since row 1 would need column 4.
        const int von = std::max(0, d - w + 1), bis = std::min(d, h - 1);
        // True means starting at the bottom row and moving up and right. Wide blocks do so on
        // every diagonal, tall ones on none, and square ones alternate, which makes the zigzag.
        const bool abwaerts = h < w || (w == h && d % 2 == 0);
        if (abwaerts)
            for (int r = bis; r >= von; --r) s.push_back(r * w + (d - r));
        else
            for (int r = von; r <= bis; ++r) s.push_back(r * w + (d - r));
    }
    return s;
}

}  // namespace orvane::bilder::av1
