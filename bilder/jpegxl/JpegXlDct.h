#pragma once

// Inverse transforms of VarDCT varblocks (ISO/IEC 18181-1, VarDCT inverse transforms) and the
// lowest-frequency coefficients of a varblock computed from its LF values. Idct2D evaluates the
// 2-D inverse DCT directly as products with cosine matrices in single precision and is the
// reference; Idct2DFast, which the transforms use, computes the same with separable butterfly
// passes and agrees with it to float rounding.
//
// Storage of a varblock of bx × by blocks (cx = max, cy = min): 8cy rows of 8cx floats; for square
// and tall blocks the storage is transposed (element (r, c) holds vertical frequency c).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane::bilder {

class JpegXlDct {
public:
    static void TransformToPixels(std::int32_t strategy, const float* coefficients, std::size_t length, float* output,
                                  std::size_t outputLength, std::int64_t offset, std::int64_t stride);
    static void LowestFrequenciesFromDc(std::int32_t strategy, const float* lf, std::size_t lfLength, std::int64_t offset,
                                        std::int64_t stride, float* output, std::size_t outputLength);
    static bool IsTransposed(std::int32_t strategy);
    // The cached n×n matrix: M[i·n + j] = cos((2i+1)πj / 2n), times √2 for j > 0.
    static const std::vector<float>& Matrix(std::int32_t n);
    static void Idct2D(const float* coefficients, std::size_t length, std::int32_t rows, std::int32_t columns,
                       bool transposed, float* output, std::size_t outputLength, std::int64_t offset, std::int64_t stride);
    // With wide, sizes from 8 to 64 a side take the AVX2 kernel where the processor has it: the same
    // operations on every value, so the same floats as the plain butterflies.
    static void Idct2DFast(const float* coefficients, std::size_t length, std::int32_t rows, std::int32_t columns,
                           bool transposed, float* output, std::size_t outputLength, std::int64_t offset, std::int64_t stride,
                           bool wide = true);
    static void ForwardScaled(const float* input, std::int32_t n, float* output, std::size_t outputLength);
    static float Mittelungsfaktor(std::int32_t a, std::int32_t n) noexcept;

private:
    // The butterfly kernel on checked arguments; false for sizes that are no power of two.
    static bool Separable(const float* coefficients, std::int32_t rows, std::int32_t columns, bool transposed, float* output,
                          std::int64_t stride);
    // The same on eight lanes of AVX2; false where the processor or the size has no such kernel.
    static bool SeparableWide(const float* coefficients, std::int32_t rows, std::int32_t columns, bool transposed, float* output,
                              std::int64_t stride);
};

}  // namespace orvane::bilder
