#pragma once

// The separable integer inverse DCT of JPEG decoding (Loeffler-Ligtenberg-Moschytz, 13-bit
// constants; columns first, then rows), with the level shift and clamping through a masked
// range-limit table, so out-of-range input wraps instead of reading outside the table.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace orvane::bilder::jpeg {

class JpegIdct {
public:
    // Coefficients dequantised in natural order; output 64 samples row-major.
    static void TransformRoh(std::span<const std::int32_t> coefficients, std::span<std::int32_t> output,
                             int precision);
    static void Transform(std::span<const std::int32_t> coefficients, std::span<std::uint8_t> output,
                          int precision);
    // 8-bit samples into a plane with the given stride: the same results as TransformRoh, in 16- or
    // 32-bit arithmetic when the values allow it, else through TransformRoh itself. nurGleichanteil
    // says that all 63 AC coefficients are zero.
    static void Transform8(const std::int32_t* coefficients, std::uint8_t* output, std::size_t stride,
                           bool nurGleichanteil);
    // The same without the vector form, as its reference.
    static void Transform8Skalar(const std::int32_t* coefficients, std::uint8_t* output, std::size_t stride,
                                 bool nurGleichanteil);
    // The 32-bit arithmetic of Transform8 with AVX2; false, with nothing written, when the values
    // could leave 32 bits (or there is no AVX2 form).
    static bool Transform8Avx2(const std::int32_t* coefficients, std::uint8_t* output, std::size_t stride);
    // The same in 16-bit lanes with SSE2; false, with nothing written, when an input or an
    // intermediate leaves 16 bits (or there is no SSE2 form).
    static bool Transform8Sse2(const std::int32_t* coefficients, std::uint8_t* output, std::size_t stride);
    // Two blocks side by side (b's samples right of a's, at output + 8) in the 16-bit lanes of
    // AVX2; false, with nothing written, when either leaves 16 bits (or there is no AVX2 form).
    static bool Transform8PaarAvx2(const std::int32_t* a, const std::int32_t* b, std::uint8_t* output,
                                   std::size_t stride);

    static std::array<std::int64_t, 8> Rechne(const std::array<std::int64_t, 8>& x, int n) noexcept;
    static std::int64_t Descale(std::int64_t v, int n) noexcept { return (v + (std::int64_t{1} << (n - 1))) >> n; }
    static std::vector<std::int32_t> BaueBegrenzung(int bits);
};

}  // namespace orvane::bilder::jpeg
