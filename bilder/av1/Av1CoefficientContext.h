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
        const Neighbours n = NeighboursOf(f.Class, s);
        const std::uint8_t* l = levels + row * s + col;
        if (f.Class == 0) return BaseContextAt<0>(f, l, n, row, col);
        if (f.Class == 1) return BaseContextAt<1>(f, l, n, row, col);
        return BaseContextAt<2>(f, l, n, row, col);
    }
    static int BrContextPadded(const Shape& f, const std::uint8_t* levels, int row, int col) noexcept {
        const int s = f.Width + Rand;
        const Neighbours n = NeighboursOf(f.Class, s);
        const std::uint8_t* l = levels + row * s + col;
        if (f.Class == 0) return BrContextAt<0>(l, n, row, col);
        if (f.Class == 1) return BrContextAt<1>(l, n, row, col);
        return BrContextAt<2>(l, n, row, col);
    }

    // The neighbours both contexts read, as offsets in a padded map of one stride: worked out
    // once per block, so the per-coefficient step is loads and adds.
    struct Neighbours {
        std::array<int, 5> Base{};
        std::array<int, 3> Range{};
    };
    static constexpr Neighbours NeighboursOf(int txClass, int stride) noexcept {
        Neighbours n;
        const auto k = static_cast<std::size_t>(txClass);
        for (std::size_t i = 0; i < 5; ++i) n.Base[i] = tabellen::SigRefDiffOffset[k][i][0] * stride + tabellen::SigRefDiffOffset[k][i][1];
        for (std::size_t i = 0; i < 3; ++i)
            n.Range[i] = tabellen::MagRefOffsetWithTxClass[k][i][0] * stride + tabellen::MagRefOffsetWithTxClass[k][i][1];
        return n;
    }
    // l points at the position (row, col) of the padded map; Class is the block's class.
    template <int Class, class T>
    static int BaseContextAt(const Shape& f, const T* l, const Neighbours& n, int row, int col) noexcept {
        int mag = 0;
        for (const int o : n.Base) mag += std::min<int>(l[o], 3);
        const int ctx = std::min((mag + 1) >> 1, 4);
        if constexpr (Class == 0) {
            if ((row | col) == 0) return 0;
            return ctx + (*f.BaseOffsets)[static_cast<std::size_t>(std::min(row, 4))][static_cast<std::size_t>(std::min(col, 4))];
        } else {
            return ctx + 26 + 5 * std::min(Class == static_cast<int>(Av1TransformClass::TX_CLASS_VERT) ? row : col, 2);
        }
    }
    template <int Class, class T>
    static int BrContextAt(const T* l, const Neighbours& n, int row, int col) noexcept {
        int mag = 0;
        for (const int o : n.Range) mag += std::min<int>(l[o], 15);
        mag = std::min((mag + 1) >> 1, 6);
        if ((row | col) == 0) return mag;
        bool nah;
        if constexpr (Class == 0) nah = row < 2 && col < 2;
        else if constexpr (Class == static_cast<int>(Av1TransformClass::TX_CLASS_HORIZ)) nah = col == 0;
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
