/*
 * Derives the context numbers that select a probability table for coefficient syntax. One half
 * keeps, per plane, a level and a DC category for every 4-sample column above and row to the left;
 * AllZeroContext and DcSignContext read them, and Update must store each block's result before its
 * neighbours are handled. The other half keeps no state: ShapeOf describes a transform, and
 * BaseContext and BrContext weigh already known levels around a position within it.
 */
#include "bilder/av1/Av1CoefficientContext.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "bilder/av1/Av1Tabellen.h"
#include "bilder/av1/Av1TransformSizeInfo.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

namespace {

// Indexed by row, then column, each capped at 4, so everything further out shares the last row or
// column. The leading 0 is not reached, because BaseContext answers position (0, 0) before the
// lookup.
constexpr Av1CoefficientContext::Offsets SquareOffsets = {{{{0, 1, 6, 6, 21}},
                                                          {{1, 6, 6, 21, 21}},
                                                          {{6, 6, 21, 21, 21}},
                                                          {{6, 21, 21, 21, 21}},
                                                          {{21, 21, 21, 21, 21}}}};
constexpr Av1CoefficientContext::Offsets WideOffsets = {{{{0, 16, 6, 6, 21}},
                                                        {{16, 16, 6, 21, 21}},
                                                        {{16, 16, 21, 21, 21}},
                                                        {{16, 16, 21, 21, 21}},
                                                        {{16, 16, 21, 21, 21}}}};
constexpr Av1CoefficientContext::Offsets TallOffsets = {{{{0, 11, 11, 11, 11}},
                                                        {{11, 11, 11, 11, 11}},
                                                        {{6, 6, 21, 21, 21}},
                                                        {{6, 21, 21, 21, 21}},
                                                        {{21, 21, 21, 21, 21}}}};

}  // namespace

// Counts below 1 are raised to 1, so the arrays for plane 0 exist even for empty dimensions.
Av1CoefficientContext::Av1CoefficientContext(int planeCount, int cols4, int rows4, int subsamplingX, int subsamplingY)
    : planeCount_(std::max(1, planeCount)),
      cols4_(std::max(1, cols4)),
      rows4_(std::max(1, rows4)),
      subX_(subsamplingX),
      subY_(subsamplingY) {
    const auto p = static_cast<std::size_t>(planeCount_);
    // The 32 extra entries take the part of a transform block that reaches past the edge; a
    // 64-sample side covers 16 entries. Bereich's limit keeps them out of the contexts.
    aboveLevel_.assign(p, std::vector<std::int32_t>(static_cast<std::size_t>(cols4_) + 32, 0));
    aboveDc_ = aboveLevel_;
    leftLevel_.assign(p, std::vector<std::int32_t>(static_cast<std::size_t>(rows4_) + 32, 0));
    leftDc_ = leftLevel_;
}

void Av1CoefficientContext::Reset() {
    for (auto* a : {&aboveLevel_, &aboveDc_, &leftLevel_, &leftDc_})
        for (auto& v : *a) std::fill(v.begin(), v.end(), 0);
}

// An index outside the array reads as 0, the same as a neighbour without coefficients. The plane
// itself is not checked.
int Av1CoefficientContext::Lies(const std::vector<std::vector<std::int32_t>>& a, int plane, int i) {
    const auto& v = a[static_cast<std::size_t>(plane)];
    if (i < 0 || static_cast<std::size_t>(i) >= v.size()) return 0;
    return v[static_cast<std::size_t>(i)];
}

// Number of entries that may count as neighbours: 90 luma columns give 45 in a chroma plane with
// subX_ 1.
int Av1CoefficientContext::UsableCols(int plane) const noexcept { return cols4_ >> (plane > 0 ? subX_ : 0); }
int Av1CoefficientContext::UsableRows(int plane) const noexcept { return rows4_ >> (plane > 0 ? subY_ : 0); }

namespace {

// The entries i0 .. i0 + n - 1 of v below limit, clipped to the array: entries outside it read as
// 0, which adds nothing to a maximum, an OR or a count of 1s and 2s.
std::span<const std::int32_t> Bereich(const std::vector<std::int32_t>& v, int i0, int n, int limit) {
    // The sum is formed in 64 bits so that a large i0 can't overflow. A negative start loses its
    // front part: i0 = -2 with n = 4 leaves entries 0 and 1.
    const std::int64_t lo = std::max(i0, 0);
    const std::int64_t hi = std::min({std::int64_t{i0} + n, std::int64_t{limit}, static_cast<std::int64_t>(v.size())});
    if (hi <= lo) return {};
    return {v.data() + lo, static_cast<std::size_t>(hi - lo)};
}

std::int32_t Groesstes(std::span<const std::int32_t> a) {
    std::int32_t m = 0;
    for (const std::int32_t x : a) m = std::max(m, x);
    return m;
}

// Walks b by the length of a, so both spans must be equally long. The callers ensure this by
// cutting the same range from the level and DC arrays, which are created with equal sizes.
std::int32_t Oder(std::span<const std::int32_t> a, std::span<const std::int32_t> b) {
    std::int32_t o = 0;
    for (std::size_t i = 0; i < a.size(); ++i) o |= a[i] | b[i];
    return o;
}

}  // namespace

// Luma yields 0 to 6 from the largest neighbouring levels, chroma 7 to 12 from whether there is
// anything non-zero at all. Luma with top 5 and left 2 passes the tests for zero and for a maximum
// up to 3, then gives 5 because the smaller one is at most 3; top 0 and left 4 give 3.
int Av1CoefficientContext::AllZeroContext(int plane, Av1TransformSize size, int x4, int y4, int blockWidth,
                                          int blockHeight) const {
    const int p = Ebene(plane);
    const auto e = static_cast<std::size_t>(p);
    const int w = Av1TransformSizeInfo::Width(size), h = Av1TransformSizeInfo::Height(size);
    const int w4 = w >> 2, h4 = h >> 2;
    const int maxX = UsableCols(p), maxY = UsableRows(p);
    if (p == 0) {
        // A transform that fills its whole block has a context of its own, whatever the neighbours
        // hold.
        if (blockWidth == w && blockHeight == h) return 0;
        const int top = std::min(Groesstes(Bereich(aboveLevel_[e], x4, w4, maxX)), 255);
        const int left = std::min(Groesstes(Bereich(leftLevel_[e], y4, h4, maxY)), 255);
        if (top == 0 && left == 0) return 1;
        if (top == 0 || left == 0) return 2 + (std::max(top, left) > 3);
        if (std::max(top, left) <= 3) return 4;
        if (std::min(top, left) <= 3) return 5;
        return 6;
    }
    // The DC category is included because chroma asks whether either stored value is non-zero, not
    // how large it is.
    const int above = Oder(Bereich(aboveLevel_[e], x4, w4, maxX), Bereich(aboveDc_[e], x4, w4, maxX));
    const int left = Oder(Bereich(leftLevel_[e], y4, h4, maxY), Bereich(leftDc_[e], y4, h4, maxY));
    int ctx = 7 + (above != 0) + (left != 0);
    // A transform smaller than its block moves 7 to 9 up to 10 to 12.
    if (std::int64_t{blockWidth} * blockHeight > std::int64_t{w} * h) ctx += 3;
    return ctx;
}

// Category 1 counts as -1, category 2 as +1 and others as nothing. Two entries of 1 above and one
// of 2 to the left sum to -1, which gives context 1; a balance or no neighbours gives 0.
int Av1CoefficientContext::DcSignContext(int plane, Av1TransformSize size, int x4, int y4) const {
    const int p = Ebene(plane);
    const auto e = static_cast<std::size_t>(p);
    const int w4 = Av1TransformSizeInfo::Width(size) >> 2, h4 = Av1TransformSizeInfo::Height(size) >> 2;
    int summe = 0;
    auto zaehle = [&](std::span<const std::int32_t> a) {
        for (const std::int32_t v : a) summe += (v == 2) - (v == 1);
    };
    zaehle(Bereich(aboveDc_[e], x4, w4, UsableCols(p)));
    zaehle(Bereich(leftDc_[e], y4, h4, UsableRows(p)));
    return summe < 0 ? 1 : (summe > 0 ? 2 : 0);
}

// Types outside the six one-dimensional ones named here fall into the two-dimensional class.
Av1TransformClass Av1CoefficientContext::ClassOf(Av1TransformType type) {
    switch (type) {
        case Av1TransformType::V_DCT:
        case Av1TransformType::V_ADST:
        case Av1TransformType::V_FLIPADST:
            return Av1TransformClass::TX_CLASS_VERT;
        case Av1TransformType::H_DCT:
        case Av1TransformType::H_ADST:
        case Av1TransformType::H_FLIPADST:
            return Av1TransformClass::TX_CLASS_HORIZ;
        default:
            return Av1TransformClass::TX_CLASS_2D;
    }
}

// Coefficients are held for at most 32 samples per side, so a 64 side becomes 32 and the other
// side stays: 16x64 is handled as 16x32.
Av1TransformSize Av1CoefficientContext::Adjusted(Av1TransformSize size) {
    switch (size) {
        case Av1TransformSize::TX_64X64:
        case Av1TransformSize::TX_32X64:
        case Av1TransformSize::TX_64X32:
            return Av1TransformSize::TX_32X32;
        case Av1TransformSize::TX_16X64:
            return Av1TransformSize::TX_16X32;
        case Av1TransformSize::TX_64X16:
            return Av1TransformSize::TX_32X16;
        default:
            return size;
    }
}

const Av1CoefficientContext::Offsets& Av1CoefficientContext::OffsetsFor(Av1TransformSize size) {
    const int w = Av1TransformSizeInfo::Width(size), h = Av1TransformSizeInfo::Height(size);
    if (w == h) return SquareOffsets;
    return h < w ? WideOffsets : TallOffsets;
}

// Does the work that is the same for every coefficient of a block, so the pointer overloads can be
// called repeatedly with one Shape. BaseOffsets points at a constant with static lifetime and
// stays valid after the return.
Av1CoefficientContext::Shape Av1CoefficientContext::ShapeOf(Av1TransformSize size, Av1TransformType type) {
    const Av1TransformSize a = Adjusted(size);
    Shape f;
    f.Bwl = Av1TransformSizeInfo::WidthLog2(a);
    f.Width = 1 << f.Bwl;
    f.Height = Av1TransformSizeInfo::Height(a);
    f.Class = static_cast<int>(ClassOf(type));
    // Uses the original size on purpose of the lookup: 64x32 shrinks to 32x32 in Adjusted but
    // still needs the wide table, which the adjusted size would miss.
    f.BaseOffsets = &OffsetsFor(size);
    return f;
}

// Unchecked form: levels must hold Width * Height entries, row-major, and position must lie within
// them. The results for isEob, 38 to 41, overlap those of the one-dimensional classes, so a
// context has meaning only together with isEob.
int Av1CoefficientContext::BaseContext(const Shape& f, const std::int32_t* levels, int position, int scanIndex,
                                       bool isEob) {
    if (isEob) {
        const int flaeche = f.Height << f.Bwl;
        if (scanIndex == 0) return 38;
        // The bounds scale with the coded area: for 8x8, scan index 8 gives 39, 16 gives 40 and 17
        // gives 41.
        if (scanIndex <= flaeche / 8) return 39;
        if (scanIndex <= flaeche / 4) return 40;
        return 41;
    }
    const int row = position >> f.Bwl, col = position - (row << f.Bwl);
    int mag = 0;
    for (const auto& o : tabellen::SigRefDiffOffset[static_cast<std::size_t>(f.Class)]) {
        const int r = row + o[0], c = col + o[1];
        // Neighbours beyond the bottom or right edge add nothing. Only these two sides are tested,
        // so the offset tables must not step up or left. Signs are dropped, and each neighbour
        // counts for at most 3.
        if (r < f.Height && c < f.Width) mag += std::min(std::abs(levels[(r << f.Bwl) + c]), 3);
    }
    // Halves with rounding up. A sum of 5 gives 3, and at row 1, column 2 of a square transform
    // the offset 6 makes the context 9.
    const int ctx = std::min((mag + 1) >> 1, 4);
    if (f.Class == 0) {
        if (row == 0 && col == 0) return 0;
        return ctx + (*f.BaseOffsets)[static_cast<std::size_t>(std::min(row, 4))][static_cast<std::size_t>(std::min(col, 4))];
    }
    // One-dimensional classes depend on the distance along a single axis, from 2 on treated alike;
    // the results run from 26 to 40.
    const int idx = f.Class == static_cast<int>(Av1TransformClass::TX_CLASS_VERT) ? row : col;
    return ctx + 26 + 5 * std::min(idx, 2);
}

// Returns 0 to 20: a magnitude of 0 to 6 plus 0, 7 or 14 by position. A neighbour sum of 9 becomes
// 5, so at row 1, column 1 of a two-dimensional transform the result is 12. Unlike BaseContext it
// takes no absolute value, so levels must already be magnitudes.
int Av1CoefficientContext::BrContext(const Shape& f, const std::int32_t* levels, int position) {
    const int row = position >> f.Bwl, col = position - (row << f.Bwl);
    int mag = 0;
    for (const auto& o : tabellen::MagRefOffsetWithTxClass[static_cast<std::size_t>(f.Class)]) {
        const int r = row + o[0], c = col + o[1];
        if (r < f.Height && c < f.Width) mag += std::min(levels[(r << f.Bwl) + c], 15);
    }
    mag = std::min((mag + 1) >> 1, 6);
    // The first position gets no offset in any class, so this must come before the zone test,
    // which would count it as near.
    if (position == 0) return mag;
    bool nah;
    if (f.Class == 0) nah = row < 2 && col < 2;
    else if (f.Class == static_cast<int>(Av1TransformClass::TX_CLASS_HORIZ)) nah = col == 0;
    else nah = row == 0;
    return mag + (nah ? 7 : 14);
}

int Av1CoefficientContext::BaseContext(Av1TransformSize size, Av1TransformType type,
                                       const std::vector<std::int32_t>& levels, int position, int scanIndex, bool isEob) {
    const Shape f = ShapeOf(size, type);
    // Checked against the adjusted shape, so a 64x64 transform needs 1024 levels rather than 4096.
    // The pointer overload called next relies on this test.
    if (levels.size() < static_cast<std::size_t>(f.Width * f.Height) || position < 0 || position >= f.Width * f.Height)
        throw plattform::BereichsFehler("AV1: die Koeffizientenstufen passen nicht zur Transformationsgroesse.", "levels");
    return BaseContext(f, levels.data(), position, scanIndex, isEob);
}

int Av1CoefficientContext::BrContext(Av1TransformSize size, Av1TransformType type,
                                     const std::vector<std::int32_t>& levels, int position) {
    const Shape f = ShapeOf(size, type);
    if (levels.size() < static_cast<std::size_t>(f.Width * f.Height) || position < 0 || position >= f.Width * f.Height)
        throw plattform::BereichsFehler("AV1: die Koeffizientenstufen passen nicht zur Transformationsgroesse.", "levels");
    return BrContext(f, levels.data(), position);
}

// Records a block's outcome for the blocks below and to the right. The extent comes from the
// unadjusted size: a 64-wide transform marks 16 columns although it codes 32 samples' worth of
// coefficients.
void Av1CoefficientContext::Update(int plane, Av1TransformSize size, int x4, int y4, int culLevel, int dcCategory) {
    const auto p = static_cast<std::size_t>(Ebene(plane));
    const int w4 = Av1TransformSizeInfo::Width(size) >> 2, h4 = Av1TransformSizeInfo::Height(size) >> 2;
    // The entries the block covers, clipped to the arrays; those outside are not written.
    auto fuelle = [](std::vector<std::int32_t>& level, std::vector<std::int32_t>& dc, int i0, int n, int l, int k) {
        // The level array's size bounds both fills, which holds because level and DC arrays have
        // the same length.
        const std::int64_t lo = std::max(i0, 0), hi = std::min(std::int64_t{i0} + n, static_cast<std::int64_t>(level.size()));
        if (hi <= lo) return;
        std::fill(level.begin() + lo, level.begin() + hi, l);
        std::fill(dc.begin() + lo, dc.begin() + hi, k);
    };
    fuelle(aboveLevel_[p], aboveDc_[p], x4, w4, culLevel, dcCategory);
    fuelle(leftLevel_[p], leftDc_[p], y4, h4, culLevel, dcCategory);
}

// Makes a region look as if it had no coefficients. The end indices are exclusive and count
// entries of the given plane; parts outside the arrays are skipped, and an empty range changes
// nothing.
void Av1CoefficientContext::ResetBlock(int plane, int x4Start, int x4End, int y4Start, int y4End) {
    const auto p = static_cast<std::size_t>(Ebene(plane));
    for (int i = std::max(0, x4Start); i < x4End && static_cast<std::size_t>(i) < aboveLevel_[p].size(); ++i)
        aboveLevel_[p][static_cast<std::size_t>(i)] = aboveDc_[p][static_cast<std::size_t>(i)] = 0;
    for (int i = std::max(0, y4Start); i < y4End && static_cast<std::size_t>(i) < leftLevel_[p].size(); ++i)
        leftLevel_[p][static_cast<std::size_t>(i)] = leftDc_[p][static_cast<std::size_t>(i)] = 0;
}

}  // namespace orvane::bilder::av1
