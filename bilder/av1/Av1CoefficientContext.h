#pragma once

// The above and left coefficient contexts of one tile and the context derivations of all_zero,
// dc_sign, coeff_base, coeff_base_eob and coeff_br. Positions outside the arrays read as 0 and
// are not written.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "bilder/av1/Av1Tabellen.h"
#include "bilder/av1/Av1TransformSize.h"
#include "bilder/av1/Av1TransformType.h"

namespace orvane::bilder::av1 {

class Av1CoefficientContext {
public:
    using Offsets = std::array<std::array<std::uint8_t, 5>, 5>;

    Av1CoefficientContext(int planeCount, int cols4, int rows4, int subsamplingX, int subsamplingY);

    void Reset();
    int AllZeroContext(int plane, Av1TransformSize size, int x4, int y4, int blockWidth, int blockHeight) const;
    int DcSignContext(int plane, Av1TransformSize size, int x4, int y4) const;
    // levels: min(w, 32) x min(h, 32), row-major.
    static int BaseContext(Av1TransformSize size, Av1TransformType type, const std::vector<std::int32_t>& levels,
                           int position, int scanIndex, bool isEob);
    static int BrContext(Av1TransformSize size, Av1TransformType type, const std::vector<std::int32_t>& levels,
                         int position);
    void Update(int plane, Av1TransformSize size, int x4, int y4, int culLevel, int dcCategory);
    void ResetBlock(int plane, int x4Start, int x4End, int y4Start, int y4End);

    // What the level contexts of one block depend on, worked out once per block.
    struct Shape {
        int Bwl = 0;
        int Width = 0;
        int Height = 0;
        int Class = 0;
        const Offsets* BaseOffsets = nullptr;
    };
    static Shape ShapeOf(Av1TransformSize size, Av1TransformType type);
    static int BaseContext(const Shape& shape, const std::int32_t* levels, int position, int scanIndex, bool isEob);
    static int BrContext(const Shape& shape, const std::int32_t* levels, int position);
    // The same two contexts over a map of the first pass's magnitudes with Rand zero columns
    // right and Rand zero rows below (stride Width + Rand): the neighbours need no bounds checks.
    static constexpr int Rand = 4;
    static int BaseContextPadded(const Shape& f, const std::uint8_t* levels, int row, int col) noexcept {
        const int s = f.Width + Rand;
        const std::uint8_t* l = levels + row * s + col;
        int mag = 0;
        for (const auto& o : tabellen::SigRefDiffOffset[static_cast<std::size_t>(f.Class)])
            mag += std::min<int>(l[o[0] * s + o[1]], 3);
        const int ctx = std::min((mag + 1) >> 1, 4);
        if (f.Class == 0) {
            if ((row | col) == 0) return 0;
            return ctx + (*f.BaseOffsets)[static_cast<std::size_t>(std::min(row, 4))][static_cast<std::size_t>(std::min(col, 4))];
        }
        return ctx + 26 + 5 * std::min(f.Class == static_cast<int>(Av1TransformClass::TX_CLASS_VERT) ? row : col, 2);
    }
    static int BrContextPadded(const Shape& f, const std::uint8_t* levels, int row, int col) noexcept {
        const int s = f.Width + Rand;
        const std::uint8_t* l = levels + row * s + col;
        int mag = 0;
        for (const auto& o : tabellen::MagRefOffsetWithTxClass[static_cast<std::size_t>(f.Class)])
            mag += std::min<int>(l[o[0] * s + o[1]], 15);
        mag = std::min((mag + 1) >> 1, 6);
        if ((row | col) == 0) return mag;
        bool nah;
        if (f.Class == 0) nah = row < 2 && col < 2;
        else if (f.Class == static_cast<int>(Av1TransformClass::TX_CLASS_HORIZ)) nah = col == 0;
        else nah = row == 0;
        return mag + (nah ? 7 : 14);
    }

    static Av1TransformClass ClassOf(Av1TransformType type);
    static Av1TransformSize Adjusted(Av1TransformSize size);
    static const Offsets& OffsetsFor(Av1TransformSize size);

    int PlaneCount() const noexcept { return planeCount_; }
    int Cols4() const noexcept { return cols4_; }
    int Rows4() const noexcept { return rows4_; }
    int AboveLevel(int plane, int x4) const { return Lies(aboveLevel_, plane, x4); }
    int LeftLevel(int plane, int y4) const { return Lies(leftLevel_, plane, y4); }

private:
    int Ebene(int plane) const noexcept { return plane < 0 ? 0 : (plane >= planeCount_ ? planeCount_ - 1 : plane); }
    static int Lies(const std::vector<std::vector<std::int32_t>>& a, int plane, int i);
    int UsableCols(int plane) const noexcept;
    int UsableRows(int plane) const noexcept;

    int planeCount_, cols4_, rows4_, subX_, subY_;
    std::vector<std::vector<std::int32_t>> aboveLevel_, aboveDc_, leftLevel_, leftDc_;
};

}  // namespace orvane::bilder::av1
