#pragma once

// The above and left coefficient contexts of one tile and the context derivations of all_zero,
// dc_sign, coeff_base, coeff_base_eob and coeff_br. Positions outside the arrays read as 0 and
// are not written.

#include <array>
#include <cstdint>
#include <vector>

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
