/*
 * Predicts a block's samples from the row above, the column to the left and the corner sample. The
 * value-returning and vector-filling entry points are thin wrappers that end in PredictTo or
 * PredictFilterIntraTo, where arguments are checked and samples written. PredictTo copies the
 * neighbours into two padded edge buffers, sets their corner, and then dispatches on the mode; the
 * directional path changes those buffers in place before reading them. The recursive filter path
 * uses no edge buffers and feeds on its own output. Between calls only per-thread scratch vectors
 * and a cached processor check survive, and each use refills the scratch entries it reads.
 */
#include "bilder/av1/Av1IntraPrediction.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "bilder/av1/Av1Tabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

namespace {

// Two slots lie before position 0: -1 holds the corner, and -2 is needed once Upsample has doubled
// the spacing and moved the corner there.
constexpr int O = Av1IntraPrediction::EdgeOffset;
// Row strength - 1 is the kernel for that strength. Each row sums to 16, which is why EdgeFilter
// rounds with + 8 and shifts by 4.
constexpr std::array<std::array<int, 5>, 3> IntraEdgeKernel = {{{0, 4, 8, 4, 0}, {0, 5, 6, 5, 0}, {2, 4, 4, 4, 2}}};

// Limits v to what bitDepth bits can hold, so at 10 bits 1030 becomes 1023 and -5 becomes 0.
std::int32_t Clip(std::int64_t v, int bitDepth) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, (std::int64_t{1} << bitDepth) - 1));
}

void CheckBitDepth(int bitDepth) {
    if (bitDepth != 8 && bitDepth != 10 && bitDepth != 12)
        throw plattform::BereichsFehler("AV1: nur 8, 10 oder 12 Bit.", "bitDepth");
}


// Positions are relative to the first neighbour, so -2 is the lowest valid one. There is no bounds
// check, and anything lower would wrap to a huge index in the cast. This overload returns a copy;
// the next returns a reference for writing.
std::int32_t E(const std::vector<std::int32_t>& e, int pos) { return e[static_cast<std::size_t>(pos + O)]; }
std::int32_t& E(std::vector<std::int32_t>& e, int pos) { return e[static_cast<std::size_t>(pos + O)]; }

int Interp(const std::vector<std::int32_t>& e, int base, int shift) {
    // The geometry keeps base inside the buffer; the clamp only guards against a slip.
    base = std::clamp(base, -O, static_cast<int>(e.size()) - O - 2);
    // The weights sum to 32, with shift in 0 .. 31 as the distance from base towards base + 1. For
    // entries 100 and 180 and shift 8 this gives (2400 + 1440 + 16) >> 5 = 120.
    return (E(e, base) * (32 - shift) + E(e, base + 1) * shift + 16) >> 5;
}

}  // namespace

// Rounds halves away from zero, so results are symmetric in sign: with n = 4, 24 gives 2 and -24
// gives -((8 + 24) >> 4) = -2, where a plain (v + 8) >> 4 would give -1. n must be at least 1
// because of the shift by n - 1.
std::int32_t Av1IntraPrediction::Round2Signed(std::int64_t v, int n) noexcept {
    const std::int64_t h = std::int64_t{1} << (n - 1);
    return static_cast<std::int32_t>(v >= 0 ? (v + h) >> n : -((h - v) >> n));
}

// Rounds down for values that are not powers of two and gives 0 for 1 and below. Callers that
// divide by shifting with the result therefore depend on power-of-two sides.
int Av1IntraPrediction::Log2(int n) noexcept {
    int k = 0;
    while (n > 1) {
        n >>= 1;
        ++k;
    }
    return k;
}

// The accepted sides are those for which Log2(side) - 2 runs from 0 to 4, the index the smooth
// predictors use to pick a weight row.
bool Av1IntraPrediction::IsSmoothEdge(int side) noexcept {
    return side == 4 || side == 8 || side == 16 || side == 32 || side == 64;
}

namespace {

// BuildEdge into e, whose storage is reused from block to block.
void BaueKante(std::vector<std::int32_t>& e, std::span<const std::int32_t> source, bool have, bool otherHave,
               std::span<const std::int32_t> other, int n, std::int32_t fallback) {
    // n is width plus height when called from PredictTo. Upsample spreads at most n samples up to
    // position 2n - 2, which is index 2n here, so the doubled length leaves room for it. assign
    // also wipes whatever the previous block left behind.
    e.assign(static_cast<std::size_t>(2 * n + 10), 0);
    std::int32_t* z = e.data() + O;
    if (have && !source.empty()) {
        // The source as far as it reaches, then its last entry repeated.
        const int m = std::min<int>(n, static_cast<int>(source.size()));
        std::copy_n(source.data(), m, z);
        std::fill(z + m, z + n, source[source.size() - 1]);
    } else {
        // Without its own neighbours the whole edge takes one value: the first sample of the other
        // edge if that exists, else the fallback.
        std::fill_n(z, n, otherHave && !other.empty() ? other[0] : fallback);
    }
}

}  // namespace

std::vector<std::int32_t> Av1IntraPrediction::BuildEdge(std::span<const std::int32_t> source, bool have, bool otherHave,
                                                        std::span<const std::int32_t> other, int n,
                                                        std::int32_t fallback) {
    std::vector<std::int32_t> e;
    BaueKante(e, source, have, otherHave, other, n, fallback);
    return e;
}

// Averages the available edges with rounding. Only the first w and h entries count, and a missing
// edge is left out of the mean rather than counted through its padding.
std::int32_t Av1IntraPrediction::DcValue(std::span<const std::int32_t> above, std::span<const std::int32_t> left, int w,
                                         int h, bool haveAbove, bool haveLeft, int bitDepth) {
    std::int64_t summeOben = 0, summeLinks = 0;
    if (haveAbove)
        for (int j = 0; j < w; ++j) summeOben += above[static_cast<std::size_t>(j)];
    if (haveLeft)
        for (int i = 0; i < h; ++i) summeLinks += left[static_cast<std::size_t>(i)];
    // w + h is no power of two for rectangular blocks, so this case needs a real division. For 8x4
    // with 100 above and 40 to the left: (800 + 160 + 6) / 12 = 80.
    if (haveAbove && haveLeft) return static_cast<std::int32_t>((summeOben + summeLinks + ((w + h) >> 1)) / (w + h));
    if (haveLeft) return static_cast<std::int32_t>((summeLinks + (h >> 1)) >> Log2(h));
    if (haveAbove) return static_cast<std::int32_t>((summeOben + (w >> 1)) >> Log2(w));
    // With no neighbour at all the block becomes mid-grey, 128 at 8 bits.
    return 1 << (bitDepth - 1);
}

namespace {

// Smooth into rows of stride apart.
void SmoothNach(int mode, int w, int h, const std::vector<std::int32_t>& above, const std::vector<std::int32_t>& left,
                Av1Probe* out, std::ptrdiff_t stride) {
    const auto& wX = tabellen::SmWeights[static_cast<std::size_t>(Av1IntraPrediction::Log2(w) - 2)];
    const auto& wY = tabellen::SmWeights[static_cast<std::size_t>(Av1IntraPrediction::Log2(h) - 2)];
    // The row below and the column to the right of the block are not known yet, so the last left
    // sample stands in for the whole bottom row and the last above sample for the whole right
    // column.
    const int untenLinks = E(left, h - 1), obenRechts = E(above, w - 1);
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            // Each weight and its complement sum to 256, hence the shift by 8 for one direction
            // and by 9 when mode 9 adds both. With gy = 192, 100 above and 60 at the bottom left,
            // mode 10 gives (19200 + 3840 + 128) >> 8 = 90.
            const int gy = wY[static_cast<std::size_t>(i)], gx = wX[static_cast<std::size_t>(j)];
            int v;
            if (mode == 9)
                v = (gy * E(above, j) + (256 - gy) * untenLinks + gx * E(left, i) + (256 - gx) * obenRechts + 256) >> 9;
            else if (mode == 10) v = (gy * E(above, j) + (256 - gy) * untenLinks + 128) >> 8;
            else v = (gx * E(left, i) + (256 - gx) * obenRechts + 128) >> 8;
            out[i * stride + j] = v;
        }
    }
}

}  // namespace

void Av1IntraPrediction::Smooth(int mode, int w, int h, const std::vector<std::int32_t>& above,
                                const std::vector<std::int32_t>& left, std::vector<Av1Probe>& out) {
    SmoothNach(mode, w, h, above, left, out.data(), w);
}

namespace {

// Smooth with the mode decided once per block and the edges and weights through pointers, so
// the row loops vectorise; the arithmetic is Smooth's.
[[gnu::always_inline]] inline void SmoothZeilen(int mode, int w, int h, const std::int32_t* oben, const std::int32_t* links,
                                                const std::uint8_t* wX, const std::uint8_t* wY, Av1Probe* aus,
                                                std::ptrdiff_t stride) {
    const std::int32_t untenLinks = links[h - 1], obenRechts = oben[w - 1];
    for (int i = 0; i < h; ++i) {
        Av1Probe* z = aus + i * stride;
        // The row's weight and left sample are constant across the inner loops, so each of those
        // loops only varies j.
        const std::int32_t gy = wY[i], l = links[i];
        if (mode == 9)
            for (int j = 0; j < w; ++j)
                z[j] = (gy * oben[j] + (256 - gy) * untenLinks + wX[j] * l + (256 - wX[j]) * obenRechts + 256) >> 9;
        else if (mode == 10)
            for (int j = 0; j < w; ++j) z[j] = (gy * oben[j] + (256 - gy) * untenLinks + 128) >> 8;
        else
            for (int j = 0; j < w; ++j) z[j] = (wX[j] * l + (256 - wX[j]) * obenRechts + 128) >> 8;
    }
}

#if defined(__x86_64__)
// The body is the always-inlined SmoothZeilen, so it gets compiled a second time here with AVX2
// allowed. If it were a real call, the loops would run as baseline code.
__attribute__((target("avx2"))) void SmoothZeilenAvx2(int mode, int w, int h, const std::int32_t* oben, const std::int32_t* links,
                                                      const std::uint8_t* wX, const std::uint8_t* wY, Av1Probe* aus,
                                                      std::ptrdiff_t stride) {
    SmoothZeilen(mode, w, h, oben, links, wX, wY, aus, stride);
}

bool HatAvx2() {
    // The processor is asked once, on the first call; initialisation of a function-local static is
    // thread-safe.
    static const bool ja = __builtin_cpu_supports("avx2");
    return ja;
}
#endif

}  // namespace

namespace {

// SmoothFast into rows of stride apart; edges long enough and smooth sizes only.
void SmoothFastNach(int mode, int w, int h, const std::vector<std::int32_t>& above, const std::vector<std::int32_t>& left,
                    Av1Probe* out, std::ptrdiff_t stride) {
    const auto& wX = tabellen::SmWeights[static_cast<std::size_t>(Av1IntraPrediction::Log2(w) - 2)];
    const auto& wY = tabellen::SmWeights[static_cast<std::size_t>(Av1IntraPrediction::Log2(h) - 2)];
#if defined(__x86_64__)
    // This test has to come before the call, as AVX2 instructions fault on a processor that lacks
    // them.
    if (HatAvx2()) {
        SmoothZeilenAvx2(mode, w, h, above.data() + O, left.data() + O, wX.data(), wY.data(), out, stride);
        return;
    }
#endif
    SmoothZeilen(mode, w, h, above.data() + O, left.data() + O, wX.data(), wY.data(), out, stride);
}

}  // namespace

void Av1IntraPrediction::SmoothFast(int mode, int w, int h, const std::vector<std::int32_t>& above,
                                    const std::vector<std::int32_t>& left, std::vector<Av1Probe>& out) {
    // The fast loops read and write through raw pointers, so both edges must reach the last
    // position used and out must hold the block before they may run.
    if (!IsSmoothEdge(w) || !IsSmoothEdge(h) || above.size() < static_cast<std::size_t>(O + w) ||
        left.size() < static_cast<std::size_t>(O + h) || out.size() < static_cast<std::size_t>(w * h)) {
        Smooth(mode, w, h, above, left, out);
        return;
    }
    SmoothFastNach(mode, w, h, above, left, out.data(), w);
}

// Picks a kernel strength from 0 (no filtering) to 3. It grows with the block's size and with the
// angle's distance from the edge's own straight direction, and smooth neighbours use different
// thresholds. For an 8x8 block at distance 45 the sum is 16, giving 1 normally and also 1 beside
// smooth neighbours; at distance 48 the latter becomes 2.
int Av1IntraPrediction::EdgeStrength(int w, int h, bool smoothNeighbour, int delta) noexcept {
    const int d = std::abs(delta), s = w + h;
    if (!smoothNeighbour) {
        if (s <= 8) return d >= 56 ? 1 : 0;
        if (s <= 16) return d >= 40 ? 1 : 0;
        if (s <= 24) return d >= 32 ? 3 : d >= 16 ? 2 : d >= 8 ? 1 : 0;
        if (s <= 32) return d >= 32 ? 3 : d >= 4 ? 2 : 1;
        return 3;
    }
    if (s <= 8) return d >= 64 ? 2 : d >= 40 ? 1 : 0;
    if (s <= 16) return d >= 48 ? 2 : d >= 20 ? 1 : 0;
    if (s <= 24) return d >= 4 ? 3 : 0;
    return 3;
}

// Only small blocks at shallow angles are upsampled; at distance 0 the prediction copies samples
// straight, so finer positions would be of no use. Wherever this returns true, EdgeStrength
// returns 0 for the same arguments, so one edge is never both filtered and upsampled. Keep that in
// mind when changing either set of thresholds.
bool Av1IntraPrediction::UseUpsample(int w, int h, bool smoothNeighbour, int delta) noexcept {
    const int d = std::abs(delta);
    if (d == 0 || d >= 40) return false;
    return smoothNeighbour ? w + h <= 8 : w + h <= 16;
}

// sz counts the corner, so entry k of the copy is position k - 1. The corner feeds the filter but
// is not rewritten, and with sz = 1 nothing changes.
void Av1IntraPrediction::EdgeFilter(std::vector<std::int32_t>& edge, int sz, int strength) {
    if (strength <= 0 || sz <= 0) return;
    thread_local std::vector<std::int32_t> e;
    e.resize(static_cast<std::size_t>(sz));
    // The filter needs the unfiltered neighbours, and writing in place would feed already filtered
    // samples into the next ones, so it reads from this copy.
    for (int k = 0; k < sz; ++k) e[static_cast<std::size_t>(k)] = E(edge, k - 1);
    const auto& kern = IntraEdgeKernel[static_cast<std::size_t>(strength - 1)];
    for (int k = 1; k < sz; ++k) {
        int s = 0;
        // Taps beyond either end reuse the end sample. With strength 1 and a corner of 10 followed
        // by 20 and 60, position 0 becomes (40 + 160 + 240 + 8) >> 4 = 28.
        for (int t = 0; t < 5; ++t) s += kern[static_cast<std::size_t>(t)] * e[static_cast<std::size_t>(std::clamp(k - 2 + t, 0, sz - 1))];
        E(edge, k - 1) = (s + 8) >> 4;
    }
}

// Doubles the edge's resolution in place: old sample i moves to position 2i, a half-way sample
// goes to 2i - 1, and the corner moves to -2. Later reads must therefore scale their positions by
// two, which Directional tracks with uA and uL.
void Av1IntraPrediction::Upsample(std::vector<std::int32_t>& edge, int numPx, int bitDepth) {
    thread_local std::vector<std::int32_t> dup;
    dup.resize(static_cast<std::size_t>(numPx + 3));
    // The corner and the last sample are each stored twice, giving the four-tap filter an outer
    // neighbour at both ends. The copy is also needed because the writes below overwrite samples
    // not yet read.
    dup[0] = E(edge, -1);
    for (int i = -1; i < numPx; ++i) dup[static_cast<std::size_t>(i + 2)] = E(edge, i);
    dup[static_cast<std::size_t>(numPx + 2)] = E(edge, numPx - 1);
    E(edge, -2) = dup[0];
    for (int i = 0; i < numPx; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The taps -1, 9, 9, -1 sum to 16. Inputs 100, 100, 200, 200 give (2400 + 8) >> 4 = 150,
        // while 0, 255, 255, 0 give 287 at 8 bits, which is why the result is clipped.
        const int s = -dup[k] + 9 * dup[k + 1] + 9 * dup[k + 2] - dup[k + 3];
        E(edge, 2 * i - 1) = Clip((s + 8) >> 4, bitDepth);
        E(edge, 2 * i) = dup[k + 2];
    }
}

// Projects each sample along pAngle onto an edge: below 90 degrees onto the above edge, over 180
// onto the left edge, and in between onto whichever of the two the line meets. Both edge buffers
// are modified, so they cannot be used for another prediction afterwards.
void Av1IntraPrediction::Directional(int pAngle, int w, int h, std::vector<std::int32_t>& above,
                                     std::vector<std::int32_t>& left, bool haveAbove, bool haveLeft, int bitDepth,
                                     bool enableEdgeFilter, bool smoothNeighbour, int maxWidth, int maxHeight,
                                     Av1Probe* out, std::ptrdiff_t stride) {
    int uA = 0, uL = 0;
    if (enableEdgeFilter && pAngle != 90 && pAngle != 180) {
        if (pAngle > 90 && pAngle < 180 && w + h >= 24) {
            // The corner is smoothed from its neighbours on both edges (6 + 5 + 5 = 16). This must
            // happen before EdgeFilter runs, since that rewrites position 0 of each edge and reads
            // the corner as input.
            const int ecke = (6 * E(above, -1) + 5 * E(above, 0) + 5 * E(left, 0) + 8) >> 4;
            E(above, -1) = ecke;
            E(left, -1) = ecke;
        }
        // The + 1 counts the corner. The edge is extended by the other side's length only for
        // angles that read past the block, and maxWidth or maxHeight limits how much of the
        // block's own side is filtered. Edges made up of fallback values are constant and are
        // skipped.
        if (haveAbove)
            EdgeFilter(above, std::min(maxWidth, w) + (pAngle < 90 ? h : 0) + 1,
                       EdgeStrength(w, h, smoothNeighbour, pAngle - 90));
        if (haveLeft)
            EdgeFilter(left, std::min(maxHeight, h) + (pAngle > 180 ? w : 0) + 1,
                       EdgeStrength(w, h, smoothNeighbour, pAngle - 180));
        // Unlike filtering, this does not depend on the edge being available, because the loops
        // below scale their positions by uA and uL whatever the edge was built from.
        if (UseUpsample(w, h, smoothNeighbour, pAngle - 90)) {
            uA = 1;
            Upsample(above, w + (pAngle < 90 ? h : 0), bitDepth);
        }
        if (UseUpsample(w, h, smoothNeighbour, pAngle - 180)) {
            uL = 1;
            Upsample(left, h + (pAngle > 180 ? w : 0), bitDepth);
        }
    }
    const auto& ableitung = tabellen::DrIntraDerivative;
    int dx = 0, dy = 0;
    // Steps are in 1/64 sample per row (dx) or column (dy). The one not needed for an angle stays
    // 0 and is not read.
    if (pAngle < 90) dx = ableitung[static_cast<std::size_t>(pAngle)];
    else if (pAngle > 90 && pAngle < 180) dx = ableitung[static_cast<std::size_t>(180 - pAngle)];
    if (pAngle > 90 && pAngle < 180) dy = ableitung[static_cast<std::size_t>(pAngle - 90)];
    else if (pAngle > 180) dy = ableitung[static_cast<std::size_t>(270 - pAngle)];
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            int v;
            if (pAngle == 90) v = E(above, j);
            else if (pAngle == 180) v = E(left, i);
            else if (pAngle < 90) {
                const int idx = (i + 1) * dx;
                // With dx = 40, row 1 has idx = 80: base is 1 + j and shift is 8, meaning 1.25
                // samples to the right. After upsampling the same idx gives base 2 + 2j and shift
                // 16, or 2.5 half-samples, which is the same place.
                const int base = (idx >> (6 - uA)) + (j << uA);
                const int shift = ((idx << uA) >> 1) & 31;
                const int maxBase = (w + h - 1) << uA;
                // From maxBase on, the last edge sample is repeated without interpolation, so no
                // read goes past the prepared part of the edge.
                v = base < maxBase ? Interp(above, base, shift) : E(above, maxBase);
            } else if (pAngle < 180) {
                int idx = (j << 6) - (i + 1) * dx;
                int base = idx >> (6 - uA);
                // The above edge reaches back to the corner, at -1 or, once upsampled, at -2. A
                // line that lands further left has missed it and is projected onto the left edge
                // instead.
                if (base >= -(1 << uA)) {
                    // idx may be negative here; the right shift rounds down and the mask yields
                    // the forward fraction. Without upsampling, idx = -16 gives base -1 and shift
                    // 24, a quarter sample before position 0.
                    v = Interp(above, base, ((idx * (1 << uA)) >> 1) & 31);
                } else {
                    idx = (i << 6) - (j + 1) * dy;
                    base = idx >> (6 - uL);
                    v = Interp(left, base, ((idx * (1 << uL)) >> 1) & 31);
                }
            } else {
                const int idx = (j + 1) * dy;
                const int base = (idx >> (6 - uL)) + (i << uL);
                const int shift = ((idx << uL) >> 1) & 31;
                const int maxBase = (w + h - 1) << uL;
                v = base < maxBase ? Interp(left, base, shift) : E(left, maxBase);
            }
            out[i * stride + j] = v;
        }
    }
}

std::vector<Av1Probe> Av1IntraPrediction::Predict(int mode, int width, int height, std::span<const std::int32_t> above,
                                                      std::span<const std::int32_t> left, std::int32_t topLeft,
                                                      bool haveAbove, bool haveLeft, int bitDepth, int angleDelta,
                                                      bool enableEdgeFilter, bool smoothNeighbour, int maxWidth,
                                                      int maxHeight) {
    std::vector<Av1Probe> out;
    PredictInto(mode, width, height, above, left, topLeft, haveAbove, haveLeft, bitDepth, angleDelta, enableEdgeFilter,
                smoothNeighbour, maxWidth, maxHeight, out);
    return out;
}

void Av1IntraPrediction::PredictInto(int mode, int width, int height, std::span<const std::int32_t> above,
                                     std::span<const std::int32_t> left, std::int32_t topLeft, bool haveAbove,
                                     bool haveLeft, int bitDepth, int angleDelta, bool enableEdgeFilter,
                                     bool smoothNeighbour, int maxWidth, int maxHeight, std::vector<Av1Probe>& out) {
    // Sizes are checked before the buffer grows to them.
    if (width < 1 || width > 128 || height < 1 || height > 128) {
        // PredictTo rejects these sizes before it writes, so the null pointer is never used and
        // out keeps its size.
        PredictTo(mode, width, height, above, left, topLeft, haveAbove, haveLeft, bitDepth, angleDelta, enableEdgeFilter,
                  smoothNeighbour, maxWidth, maxHeight, nullptr, 0);
        return;
    }
    // A larger buffer is left as it is, so entries after width * height may be leftovers of an
    // earlier block. Rows lie width apart whatever the buffer's size.
    if (out.size() < static_cast<std::size_t>(width * height)) out.resize(static_cast<std::size_t>(width * height));
    PredictTo(mode, width, height, above, left, topLeft, haveAbove, haveLeft, bitDepth, angleDelta, enableEdgeFilter,
              smoothNeighbour, maxWidth, maxHeight, out.data(), width);
}

void Av1IntraPrediction::PredictTo(int mode, int width, int height, std::span<const std::int32_t> above,
                                   std::span<const std::int32_t> left, std::int32_t topLeft, bool haveAbove,
                                   bool haveLeft, int bitDepth, int angleDelta, bool enableEdgeFilter,
                                   bool smoothNeighbour, int maxWidth, int maxHeight, Av1Probe* out,
                                   std::ptrdiff_t stride) {
    if (width < 1 || width > 128) throw plattform::BereichsFehler("AV1: 1 bis 128 Bildpunkte.", "width");
    if (height < 1 || height > 128) throw plattform::BereichsFehler("AV1: 1 bis 128 Bildpunkte.", "height");
    CheckBitDepth(bitDepth);
    if (angleDelta < -3 || angleDelta > 3)
        throw plattform::BereichsFehler("AV1: die Feinabweichung reicht von -3 bis 3.", "angleDelta");
    if (mode >= 9 && mode <= 11 && (!IsSmoothEdge(width) || !IsSmoothEdge(height)))
        throw plattform::BereichsFehler("AV1: die weichen Modi kennen nur Kanten von 4 bis 64 als Zweierpotenz (hier " +
                                            std::to_string(width) + "x" + std::to_string(height) + ").",
                                        "width");
    const int w = width, h = height, n = w + h, mid = 1 << (bitDepth - 1);
    // Zero or less means no limit, so the block's own side is used.
    if (maxWidth <= 0) maxWidth = w;
    if (maxHeight <= 0) maxHeight = h;
    // An empty span counts as unavailable whatever the flag says, which also makes the reads of
    // above[0] and left[0] below valid.
    haveAbove = haveAbove && !above.empty();
    haveLeft = haveLeft && !left.empty();
    // Edge buffers reused from block to block (above and left are the caller's, never these).
    thread_local std::vector<std::int32_t> oben, links;
    // The two fallbacks differ on purpose of the mode arithmetic: at 8 bits a block with no
    // neighbours sees 127 above and 129 to the left, with 128 in the corner.
    BaueKante(oben, above, haveAbove, haveLeft, left, n, mid - 1);
    BaueKante(links, left, haveLeft, haveAbove, above, n, mid + 1);
    std::int32_t ecke = mid;
    if (haveAbove && haveLeft) ecke = topLeft;
    else if (haveAbove) ecke = above[0];
    else if (haveLeft) ecke = left[0];
    // Both buffers carry the same corner, since filtering, upsampling and angled reads may start
    // from either one.
    E(oben, -1) = ecke;
    E(links, -1) = ecke;
    if (mode >= 12) {
        for (int i = 0; i < h; ++i)
            for (int j = 0; j < w; ++j) {
                const int top = E(oben, j), l = E(links, i);
                // These are the distances of top + l - ecke from l, top and ecke. With top 100, l
                // 60 and corner 90 they are 10, 30 and 20, so the left sample wins. Ties prefer
                // left, then top.
                const int pLeft = std::abs(top - ecke), pTop = std::abs(l - ecke), pTopLeft = std::abs(top + l - 2 * ecke);
                out[i * stride + j] = (pLeft <= pTop && pLeft <= pTopLeft) ? l : (pTop <= pTopLeft ? top : ecke);
            }
    } else if (mode == 0) {
        const std::span<const std::int32_t> a(oben.data() + O, static_cast<std::size_t>(w)), l(links.data() + O, static_cast<std::size_t>(h));
        const std::int32_t dc = DcValue(a, l, w, h, haveAbove, haveLeft, bitDepth);
        for (int i = 0; i < h; ++i) std::fill_n(out + i * stride, w, dc);
    } else if (mode >= 9) {
        // The checks above leave only smooth sizes, and the edges hold 2 (w + h) + 10 entries.
        SmoothFastNach(mode, w, h, oben, links, out, stride);
    } else {
        // angleDelta turns the mode's base angle in steps of 3 degrees, at most 9 either way; a
        // base of 90 with a delta of -2 becomes 84.
        const int pAngle = tabellen::ModeToAngle[static_cast<std::size_t>(mode)] + 3 * angleDelta;
        Directional(pAngle, w, h, oben, links, haveAbove, haveLeft, bitDepth, enableEdgeFilter, smoothNeighbour, maxWidth,
                    maxHeight, out, stride);
    }
}

std::vector<Av1Probe> Av1IntraPrediction::PredictFilterIntra(int filterMode, int width, int height,
                                                                 std::span<const std::int32_t> above,
                                                                 std::span<const std::int32_t> left, std::int32_t topLeft,
                                                                 int bitDepth) {
    std::vector<Av1Probe> out;
    PredictFilterIntraInto(filterMode, width, height, above, left, topLeft, bitDepth, out);
    return out;
}

void Av1IntraPrediction::PredictFilterIntraInto(int filterMode, int width, int height, std::span<const std::int32_t> above,
                                                std::span<const std::int32_t> left, std::int32_t topLeft, int bitDepth,
                                                std::vector<Av1Probe>& out) {
    // These are the bounds PredictFilterIntraTo checks. Outside them out is not grown, and the
    // null pointer passed on is never written because that call throws first.
    const bool passt = width >= 4 && width <= 32 && height >= 2 && height <= 32;
    if (passt && out.size() < static_cast<std::size_t>(width * height)) out.resize(static_cast<std::size_t>(width * height));
    PredictFilterIntraTo(filterMode, width, height, above, left, topLeft, bitDepth, passt ? out.data() : nullptr, width);
}

void Av1IntraPrediction::PredictFilterIntraTo(int filterMode, int width, int height, std::span<const std::int32_t> above,
                                              std::span<const std::int32_t> left, std::int32_t topLeft, int bitDepth,
                                              Av1Probe* out, std::ptrdiff_t stride) {
    if (filterMode < 0 || filterMode > 4) throw plattform::BereichsFehler("AV1: die Norm kennt fuenf Filtermodi.", "filterMode");
    if (width < 4 || width > 32 || height < 2 || height > 32)
        throw plattform::BereichsFehler("AV1: die rekursive Vorhersage gilt bis 32 Bildpunkte (hier " + std::to_string(width) +
                                            "x" + std::to_string(height) + ").",
                                        "width");
    CheckBitDepth(bitDepth);
    const int w = width, h = height;
    // Reads past the end repeat the last neighbour, and an empty edge reads as 0.
    auto aus = [](std::span<const std::int32_t> a, int i) -> std::int32_t {
        if (a.empty()) return 0;
        return a[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(a.size()) - 1))];
    };
    auto at = [&](int r, int c) -> Av1Probe& { return out[r * stride + c]; };
    const auto& taps = tabellen::IntraFilterTaps[static_cast<std::size_t>(filterMode)];
    // Works in units of 4x2 samples, row by row from the left. The order matters: later units take
    // their inputs from samples already written by the units above and to the left.
    for (int i2 = 0; i2 < (h >> 1); ++i2) {
        for (int j4 = 0; j4 < (w >> 2); ++j4) {
            // Inputs 0 to 4 are the corner and the four samples above the unit; 5 and 6 are the
            // two samples to its left. Block neighbours serve only where the unit touches the
            // block's border.
            std::array<std::int32_t, 7> p{};
            for (int i = 0; i < 5; ++i) {
                const int c = (j4 << 2) + i - 1;
                if (i2 == 0) p[static_cast<std::size_t>(i)] = c < 0 ? topLeft : aus(above, c);
                else if (c < 0) p[static_cast<std::size_t>(i)] = aus(left, (i2 << 1) - 1);
                else p[static_cast<std::size_t>(i)] = at((i2 << 1) - 1, c);
            }
            for (int i = 5; i < 7; ++i) {
                const int r = (i2 << 1) + i - 5;
                p[static_cast<std::size_t>(i)] = j4 == 0 ? aus(left, r) : at(r, (j4 << 2) - 1);
            }
            for (int k = 0; k < 8; ++k) {
                std::int64_t s = 0;
                for (int t = 0; t < 7; ++t)
                    s += taps[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)] * std::int64_t{p[static_cast<std::size_t>(t)]};
                // k counts the unit's samples row by row, so k = 6 is row 1, column 2. The taps
                // can be negative, hence the sign-symmetric rounding, and the clip keeps overshoot
                // out of the units that read this sample next.
                at((i2 << 1) + (k >> 2), (j4 << 2) + (k & 3)) = Clip(Round2Signed(s, 4), bitDepth);
            }
        }
    }
}

}  // namespace orvane::bilder::av1
