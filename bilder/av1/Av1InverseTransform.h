#pragma once

// The inverse transforms of AV1: DCT (4 to 64 points), ADST (4, 8, 16), identity and the
// lossless Walsh-Hadamard, and the 2D process that turns dequantised coefficients into
// residuals. 64-bit intermediates (32-bit ones where the range provably fits, Inverse2DIn32,
// and at 8 bits 16-bit ones where a conforming stream keeps them, AddInverse2D16); every
// Hadamard step saturates to its range.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bilder/av1/Av1FramePlane.h"
#include "bilder/av1/Av1TransformSize.h"
#include "bilder/av1/Av1TransformType.h"

namespace orvane::bilder::av1 {

class Av1InverseTransform {
public:
    static std::vector<std::int64_t> Inverse2D(std::span<const std::int64_t> dequant, Av1TransformSize txSize,
                                               Av1TransformType txType, int bitDepth, bool lossless);
    // Inverse2D into res, whose storage is reused from block to block.
    static void Inverse2DIn(std::span<const std::int64_t> dequant, Av1TransformSize txSize, Av1TransformType txType,
                            int bitDepth, bool lossless, std::vector<std::int64_t>& res);
    // Inverse2DIn in 32-bit storage: 8 and 10 bits with inputs inside the dequantiser's range run
    // in 32-bit lanes, everything else through the 64-bit path; the samples are the same.
    static void Inverse2DIn32(std::span<const std::int32_t> dequant, Av1TransformSize txSize, Av1TransformType txType,
                              int bitDepth, bool lossless, std::vector<std::int32_t>& res);
    // The same into the first W x H entries of res (at least that many), whose storage the
    // caller keeps: nothing is cleared or resized.
    static void Inverse2DIn32(std::span<const std::int32_t> dequant, Av1TransformSize txSize, Av1TransformType txType,
                              int bitDepth, bool lossless, std::span<std::int32_t> res);
    // The 32-bit path's residuals of a non-lossless block added straight onto W x H samples
    // (row stride stride), each clamped to the bit depth, without flips: dequant's entries are
    // read only in its first rows x cols (row stride W), the rest count as zero. False, with
    // nothing written, where the 32-bit path does not apply (not 8 or 10 bits, or an entry
    // outside the dequantiser's range). At 8 bits the blocks AddInverse2D16 takes run there.
    static bool AddInverse2D32(std::span<const std::int32_t> dequant, int rows, int cols, Av1TransformSize txSize,
                               Av1TransformType txType, int bitDepth, Av1Probe* samples, std::ptrdiff_t stride);
    // AddInverse2D32 at 8 bits in 16-bit lanes (AVX2), for DCT and ADST of 8 points or more
    // across and of 4 points or more down (not the 4-point ADST). False, with nothing written,
    // where these lanes do not apply (another bit depth or kind, no AVX2, an entry outside the
    // dequantiser's range) or a row step's result leaves 16 bits, which no conforming stream's
    // does; columns where a step's result leaves 16 bits are finished in 32-bit lanes, so the
    // samples are always those of the 32-bit path.
    static bool AddInverse2D16(std::span<const std::int32_t> dequant, int rows, int cols, Av1TransformSize txSize,
                               Av1TransformType txType, int bitDepth, Av1Probe* samples, std::ptrdiff_t stride);
    // The same, one row and one column at a time through the plain 1D functions.
    static std::vector<std::int64_t> Inverse2DEinfach(std::span<const std::int64_t> dequant, Av1TransformSize txSize,
                                                      Av1TransformType txType, int bitDepth, bool lossless);

    static void InverseDct(std::span<std::int64_t> t, int n, int r);
    static void InverseAdst(std::span<std::int64_t> t, int n, int r);
    static void InverseAdst4(std::span<std::int64_t> t);
    static void InverseAdst8(std::span<std::int64_t> t, int r);
    static void InverseAdst16(std::span<std::int64_t> t, int r);
    static void InverseIdentity(std::span<std::int64_t> t, int n);
    static void InverseWalshHadamard(std::span<std::int64_t> t, int shift);

    static std::int64_t Cos128(int angle) noexcept;
    static void Butterfly(std::span<std::int64_t> t, int a, int b, int angle, bool flip) noexcept;
    static void Hadamard(std::span<std::int64_t> t, int a, int b, bool flip, int r) noexcept;
    static void DctPermutation(std::span<std::int64_t> t, int n);
    static void AdstInputPermutation(std::span<std::int64_t> t, int n);
    static void AdstOutputPermutation(std::span<std::int64_t> t, int n);

    // The refusal of a coefficient set too small for a w x h block.
    static std::string ZuKleinMeldung(std::size_t count, int w, int h);

    static bool RowIsDct(Av1TransformType t) noexcept;
    static bool RowIsAdst(Av1TransformType t) noexcept;
    static bool ColumnIsDct(Av1TransformType t) noexcept;
    static bool ColumnIsAdst(Av1TransformType t) noexcept;
    static bool FlipUpDown(Av1TransformType t) noexcept;
    static bool FlipLeftRight(Av1TransformType t) noexcept;
};

}  // namespace orvane::bilder::av1
