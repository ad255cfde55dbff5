/*
 * Turns the quantised levels of one transform block into coefficients: level times quantiser, kept
 * to 24 bits, divided by a size-dependent denominator and clamped to a range set by the bit depth.
 * At most 32 columns and 32 rows are coded, so input is packed with stride min(txWidth, 32), while
 * the Into variants write with stride txWidth. Entry 0 uses the DC quantiser, the others the AC
 * one. Each public dequantiser checks its arguments first and then runs one of three loops: the
 * full raster, the scan positions, or the bounding box of those positions. The loops must agree
 * bit for bit, so a change to the arithmetic in Skaliere belongs in Skaliere32 too.
 */
#include "bilder/av1/Av1Dequantization.h"

#include <algorithm>
#include <bit>
#include <string>

#include "bilder/av1/Av1Tabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

// Powers of two from 4 to 64 only; the scan-order code depends on this, since it splits positions
// into row and column with a shift and a mask.
bool Av1Dequantization::IsTransformEdge(int side) noexcept {
    return side == 4 || side == 8 || side == 16 || side == 32 || side == 64;
}

// Row of the quantiser tables for a bit depth. Any other depth throws, so DcQuant and AcQuant
// cannot index past the table's rows.
int Av1Dequantization::DepthRow(int bitDepth) {
    if (bitDepth == 8) return 0;
    if (bitDepth == 10) return 1;
    if (bitDepth == 12) return 2;
    throw plattform::BereichsFehler("AV1: nur 8, 10 oder 12 Bit.", "bitDepth");
}

// An index outside 0 to 255 is pulled to the nearest end rather than rejected: -5 reads entry 0
// and 300 reads entry 255.
std::int32_t Av1Dequantization::DcQuant(int qIndex, int bitDepth) {
    return tabellen::DcQlookup[static_cast<std::size_t>(DepthRow(bitDepth))][static_cast<std::size_t>(std::clamp(qIndex, 0, 255))];
}

std::int32_t Av1Dequantization::AcQuant(int qIndex, int bitDepth) {
    return tabellen::AcQlookup[static_cast<std::size_t>(DepthRow(bitDepth))][static_cast<std::size_t>(std::clamp(qIndex, 0, 255))];
}

// The divisor goes by area alone, so 16x64 (1024) gets 2 while 8x32 (256) gets 1. It must stay 1,
// 2 or 4, because the callers turn it into a shift with >> 1, giving 0, 1 or 2.
int Av1Dequantization::Denominator(int width, int height) {
    const int flaeche = width * height;
    if (flaeche >= 2048) return 4;  // 32x64, 64x32, 64x64
    if (flaeche >= 512) return 2;   // 16x32, 32x16, 32x32, 16x64, 64x16
    return 1;
}

namespace {

// The edges are tested first, so the products formed afterwards are small and cannot overflow.
void Pruefe(std::span<const std::int32_t> coefficients, int count, int txWidth, int txHeight) {
    if (!Av1Dequantization::IsTransformEdge(txWidth)) throw plattform::BereichsFehler("AV1: 4 bis 64 als Zweierpotenz.", "txWidth");
    if (!Av1Dequantization::IsTransformEdge(txHeight)) throw plattform::BereichsFehler("AV1: 4 bis 64 als Zweierpotenz.", "txHeight");
    // Only the coded part needs input: a 64x16 block requires 32 * 16 = 512 coefficients, not
    // 1024.
    const int b = std::min(txWidth, 32), c = std::min(txHeight, 32);
    // Both the count the caller states and the real length of the span must cover the coded part,
    // since the loops index by block size and look at neither.
    if (count < b * c || coefficients.size() < static_cast<std::size_t>(b * c))
        throw plattform::BereichsFehler("AV1: " + std::to_string(txWidth) + "x" + std::to_string(txHeight) + " braucht " +
                                            std::to_string(b * c) + " Koeffizienten.",
                                        "coefficients");
}

// One product: the magnitude masked to 24 bits, divided by the denominator, clamped.
inline std::int64_t Skaliere(std::int64_t p, int nennerShift, std::int64_t grenze) {
    // Working on the magnitude makes the division round toward zero for both signs: a product of
    // -15 with shift 1 gives -7, where shifting the negative number itself would give -8.
    const std::int64_t betrag = ((p < 0 ? -p : p) & 0xFFFFFF) >> nennerShift;
    // The range is that of a signed number, one wider on the negative side: at 8 bits grenze is
    // 32768 and results run from -32768 to 32767.
    return std::clamp(p < 0 ? -betrag : betrag, -grenze, grenze - 1);
}

// Dequantises the checked coefficients into out (row stride outStride), leaving zeros alone:
// the caller clears out first.
template <class T>
void DequantisiereIn(std::span<const std::int32_t> coefficients, int txWidth, int txHeight, int dcQIndex, int acQIndex,
                     int bitDepth, T* out, std::ptrdiff_t outStride) {
    // From here b is the row stride of the coefficients; it differs from outStride when a 64 wide
    // block is written at its full width.
    const int b = std::min(txWidth, 32), c = std::min(txHeight, 32);
    const std::int64_t dc = Av1Dequantization::DcQuant(dcQIndex, bitDepth), ac = Av1Dequantization::AcQuant(acQIndex, bitDepth);
    // The denominator is 1, 2 or 4 and divides a magnitude, so a shift does it.
    const int nennerShift = Av1Dequantization::Denominator(txWidth, txHeight) >> 1;
    // 2^(bitDepth + 7): 32768 at 8 bits, 131072 at 10 and 524288 at 12, so every result also fits
    // a 32-bit T.
    const std::int64_t grenze = std::int64_t{1} << (bitDepth + 7);
    for (int i = 0; i < c; ++i) {
        for (int j = 0; j < b; ++j) {
            const auto k = static_cast<std::size_t>(b * i + j);
            // Skipping zeros relies on out already holding zero there; with stale contents an old
            // value would survive as a coefficient.
            if (coefficients[k] == 0) continue;
            // The level is widened before the multiplication, so the full product exists in 64
            // bits before Skaliere masks it.
            out[i * outStride + j] = static_cast<T>(Skaliere(std::int64_t{coefficients[k]} * ((i == 0 && j == 0) ? dc : ac), nennerShift, grenze));
        }
    }
}

}  // namespace

std::vector<std::int32_t> Av1Dequantization::Dequantize(std::span<const std::int32_t> coefficients, int count,
                                                        int txWidth, int txHeight, int dcQIndex, int acQIndex,
                                                        int bitDepth) {
    Pruefe(coefficients, count, txWidth, txHeight);
    const int b = std::min(txWidth, 32);
    // The result is packed to the coded size: a 64x64 block returns 32 * 32 = 1024 values with row
    // stride 32. Its zero fill is what DequantisiereIn requires.
    std::vector<std::int32_t> aus(static_cast<std::size_t>(b * std::min(txHeight, 32)), 0);
    DequantisiereIn(coefficients, txWidth, txHeight, dcQIndex, acQIndex, bitDepth, aus.data(), b);
    return aus;
}

void Av1Dequantization::DequantizeInto(std::span<const std::int32_t> coefficients, int count, int txWidth, int txHeight,
                                       int dcQIndex, int acQIndex, int bitDepth, std::span<std::int64_t> out) {
    Pruefe(coefficients, count, txWidth, txHeight);
    // The target must hold the whole block although at most 32x32 of it is written, because its
    // rows lie txWidth apart.
    if (out.size() < static_cast<std::size_t>(txWidth * txHeight))
        throw plattform::BereichsFehler("AV1: " + std::to_string(txWidth) + "x" + std::to_string(txHeight) +
                                            " braucht ein Ziel von " + std::to_string(txWidth * txHeight) + " Werten.",
                                        "out");
    const int b = std::min(txWidth, 32), c = std::min(txHeight, 32);
    // Clears row by row, since for a 64 wide block the coded columns are not contiguous in out.
    for (int i = 0; i < c; ++i) std::fill_n(out.data() + static_cast<std::ptrdiff_t>(i) * txWidth, b, 0);
    DequantisiereIn(coefficients, txWidth, txHeight, dcQIndex, acQIndex, bitDepth, out.data(), txWidth);
}

namespace {

// The checks of both scan-order dequantisers; returns the block's coded width (at most 32).
int PruefeScan(std::span<const std::int32_t> coefficients, std::span<const std::int32_t> scan, int eob, int txWidth,
               int txHeight, std::span<std::int32_t> out) {
    // Passing the span's own length as count leaves the length check as the only one that matters
    // here.
    Pruefe(coefficients, static_cast<int>(coefficients.size()), txWidth, txHeight);
    if (out.size() < static_cast<std::size_t>(txWidth * txHeight))
        throw plattform::BereichsFehler("AV1: " + std::to_string(txWidth) + "x" + std::to_string(txHeight) +
                                            " braucht ein Ziel von " + std::to_string(txWidth * txHeight) + " Werten.",
                                        "out");
    // Bounds eob so that scan[0 .. eob) can be read; the values found there are still unchecked,
    // and each caller tests them against the block before using them as indices.
    if (eob < 0 || static_cast<std::size_t>(eob) > scan.size())
        throw plattform::BereichsFehler("AV1: das Blockende liegt hinter der Abtastfolge.", "eob");
    return std::min(txWidth, 32);
}

// Shared by both scan-order functions for a position outside the coded block.
[[noreturn]] void AbtastfolgePasstNicht() {
    throw plattform::BereichsFehler("AV1: die Abtastfolge passt nicht zum Block.", "scan");
}

// Writes the dequantised coefficients at scan[0 .. eob) (checked) into out, leaving zeros alone.
void SchreibeScan(std::span<const std::int32_t> coefficients, std::span<const std::int32_t> scan, int eob, int txWidth,
                  int txHeight, int b, int dcQIndex, int acQIndex, int bitDepth, std::int32_t* out) {
    const std::int64_t dc = Av1Dequantization::DcQuant(dcQIndex, bitDepth), ac = Av1Dequantization::AcQuant(acQIndex, bitDepth);
    const int nennerShift = Av1Dequantization::Denominator(txWidth, txHeight) >> 1;
    const std::int64_t grenze = std::int64_t{1} << (bitDepth + 7);
    // log2 of the coded width, exact because b is a power of two: 5 for b = 32.
    const auto bwl = static_cast<unsigned>(std::countr_zero(static_cast<unsigned>(b)));
    for (int k = 0; k < eob; ++k) {
        const auto pos = static_cast<std::uint32_t>(scan[static_cast<std::size_t>(k)]);
        const std::int32_t q = coefficients[pos];
        if (q == 0) continue;
        // Positions count in the packed layout and must be re-addressed for out. With b = 32 and
        // txWidth = 64, position 70 is row 2, column 6, and lands at 2 * 64 + 6 = 134.
        const auto row = static_cast<std::ptrdiff_t>(pos >> bwl), col = static_cast<std::ptrdiff_t>(pos & static_cast<std::uint32_t>(b - 1));
        out[row * txWidth + col] = static_cast<std::int32_t>(Skaliere(std::int64_t{q} * (pos == 0 ? dc : ac), nennerShift, grenze));
    }
}

// The dequantiser's constants for one block in raster order.
struct Raster {
    // Unsigned, so that the product in Skaliere32 wraps modulo 2^32 instead of overflowing a
    // signed type.
    std::uint32_t Dc = 0, Ac = 0;
    int NennerShift = 0;
    // Exclusive upper and inclusive lower bound of the results, at most 2^19 for 12 bits.
    std::int32_t Grenze = 0;
    // Row strides of input and output: 32 and 64 for a 64x64 block, equal for blocks up to 32
    // wide.
    int Breite = 0, Stride = 0;
};

// One product in 32 bits: the low 24 bits of |q| * quantiser are those of the product taken
// modulo 2^32, so it equals Skaliere's.
inline std::int32_t Skaliere32(std::int32_t q, std::uint32_t faktor, int nennerShift, std::int32_t grenze) {
    // Negating in unsigned arithmetic keeps the most negative 32-bit value defined; its magnitude
    // becomes 2^31.
    const std::uint32_t betrag = q < 0 ? 0u - static_cast<std::uint32_t>(q) : static_cast<std::uint32_t>(q);
    const auto v = static_cast<std::int32_t>(((betrag * faktor) & 0xFFFFFFu) >> nennerShift);
    // v is never negative, so each sign needs just one bound. A level of 0 yields 0, which lets
    // RasterIn run over zeros without a branch.
    return q < 0 ? std::max(-v, -grenze) : std::min(v, grenze - 1);
}

// The box of coefficients (row stride Breite) into out (row stride Stride), every entry written.
[[gnu::always_inline]] inline void RasterIn(const Raster& r, Av1Dequantization::Box box, const std::int32_t* ein,
                                            std::int32_t* aus) {
    // Treats each entry as AC, including the first, so the inner loop has no special case for
    // position 0.
    for (int i = 0; i < box.Rows; ++i) {
        const std::int32_t* e = ein + static_cast<std::ptrdiff_t>(i) * r.Breite;
        std::int32_t* a = aus + static_cast<std::ptrdiff_t>(i) * r.Stride;
        for (int j = 0; j < box.Cols; ++j) a[j] = Skaliere32(e[j], r.Ac, r.NennerShift, r.Grenze);
    }
    // Replaces the AC result at entry 0 with the DC one. It has to follow the loop, and it needs a
    // box of at least one entry, as it writes even when the loop did not run. Input and output
    // must not overlap, since ein[0] is read again here.
    aus[0] = Skaliere32(ein[0], r.Dc, r.NennerShift, r.Grenze);
}

#if defined(__x86_64__)
// The same loop compiled for AVX2's 32-bit multiplies, minima and maxima.
__attribute__((target("avx2"))) void RasterAvx2(const Raster& r, Av1Dequantization::Box box, const std::int32_t* ein,
                                                std::int32_t* aus) {
    // RasterIn is forced inline, so its body is compiled here under this function's AVX2 target.
    // Call this only after HatAvx2 returned true; elsewhere the instructions would be illegal.
    RasterIn(r, box, ein, aus);
}

// The processor is asked once, on the first call; later calls read the stored answer.
bool HatAvx2() {
    static const bool ja = __builtin_cpu_supports("avx2");
    return ja;
}
#endif

}  // namespace

void Av1Dequantization::DequantizeScanInto(std::span<const std::int32_t> coefficients, std::span<const std::int32_t> scan,
                                           int eob, int txWidth, int txHeight, int dcQIndex, int acQIndex, int bitDepth,
                                           std::span<std::int32_t> out) {
    const int b = PruefeScan(coefficients, scan, eob, txWidth, txHeight, out), c = std::min(txHeight, 32);
    // All positions are tested before anything is written, so a bad scan throws with out
    // unchanged. The unsigned comparison also catches negative entries, which turn into very large
    // numbers.
    for (int k = 0; k < eob; ++k)
        if (static_cast<std::uint32_t>(scan[static_cast<std::size_t>(k)]) >= static_cast<std::uint32_t>(b * c)) AbtastfolgePasstNicht();
    for (int i = 0; i < c; ++i) std::fill_n(out.data() + static_cast<std::ptrdiff_t>(i) * txWidth, b, 0);
    SchreibeScan(coefficients, scan, eob, txWidth, txHeight, b, dcQIndex, acQIndex, bitDepth, out.data());
}

Av1Dequantization::Box Av1Dequantization::DequantizeScanBoxInto(std::span<const std::int32_t> coefficients,
                                                                std::span<const std::int32_t> scan, int eob, int txWidth,
                                                                int txHeight, int dcQIndex, int acQIndex, int bitDepth,
                                                                std::span<std::int32_t> out) {
    const int b = PruefeScan(coefficients, scan, eob, txWidth, txHeight, out);
    const auto bwl = static_cast<unsigned>(std::countr_zero(static_cast<unsigned>(b)));
    // The box's far corner from the coded positions alone, which a zero level or product only
    // makes larger than needed, never smaller.
    // b x c is a power of two, so every position lies inside it when their OR does.
    std::uint32_t zeile = 0, spalte = 0, oder = 0;
    // One pass finds the largest row and column and collects the bits for the range check. With b
    // = 16, positions 0, 1 and 16 give row 1 and column 1, hence a 2 x 2 box.
    for (int k = 0; k < eob; ++k) {
        const auto pos = static_cast<std::uint32_t>(scan[static_cast<std::size_t>(k)]);
        zeile = std::max(zeile, pos >> bwl);
        spalte = std::max(spalte, pos & static_cast<std::uint32_t>(b - 1));
        oder |= pos;
    }
    // Must come before the coefficients are read, as the box is only known to lie inside the block
    // once this holds. A negative entry sets the top bit of the OR and fails here.
    if (oder >= static_cast<std::uint32_t>(b * std::min(txHeight, 32))) AbtastfolgePasstNicht();
    const Box box{eob > 0 ? static_cast<int>(zeile) + 1 : 0, eob > 0 ? static_cast<int>(spalte) + 1 : 0};
    // An empty block returns a 0 x 0 box with out untouched; going on would let RasterIn write
    // entry 0.
    if (eob == 0) return box;
    // The coefficients outside scan[0 .. eob) are zero, so the box goes in raster order, every
    // entry written.
    const Raster r{static_cast<std::uint32_t>(DcQuant(dcQIndex, bitDepth)), static_cast<std::uint32_t>(AcQuant(acQIndex, bitDepth)),
                   Denominator(txWidth, txHeight) >> 1, std::int32_t{1} << (bitDepth + 7), b, txWidth};
#if defined(__x86_64__)
    if (HatAvx2()) {
        RasterAvx2(r, box, coefficients.data(), out.data());
        return box;
    }
#endif
    RasterIn(r, box, coefficients.data(), out.data());
    return box;
}

}  // namespace orvane::bilder::av1
