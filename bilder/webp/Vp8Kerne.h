#pragma once

// The pixel kernels of the lossy WebP decoder that run per block and per row: the inverse DCT of
// a 4 × 4 block added to its prediction (RFC 6386, 14.4) and the BT.601 conversion of one output
// row with the nearest chroma sample. Each has a plain form, which is the reference, and an AVX2
// form chosen at run time that gives the same bytes; tests compare the two.
//
// The transform works in 32-bit arithmetic that wraps, so coefficients no encoder writes give the
// same (defined) pixels on both paths.

#include <cstddef>
#include <cstdint>

namespace orvane::bilder::webp {

struct Vp8Kerne {
    // Set at start from the processor; tests clear it to compare with the plain forms.
    static bool Avx2;

    // 16 coefficients in raster order, added to the 4 × 4 prediction at dst (rows `stride` apart).
    static void Transform(const std::int16_t* coeffs, std::uint8_t* dst, std::size_t stride);
    static void TransformSkalar(const std::int16_t* coeffs, std::uint8_t* dst, std::size_t stride);
    // Two blocks side by side: coeffs and coeffs + 16 into dst and dst + 4.
    static void TransformZwei(const std::int16_t* coeffs, std::uint8_t* dst, std::size_t stride);
    static void TransformZweiAvx2(const std::int16_t* coeffs, std::uint8_t* dst, std::size_t stride);
    static void TransformAvx2(const std::int16_t* coeffs, std::uint8_t* dst, std::size_t stride);

    // The loop filter's transposes: eight columns of `zeilen` (8 or 16) rows from p, rows `stride`
    // apart, into t (column c at t + c * zeilen, widened to 16 bits), and back (values 0..255).
    // The SSE2 forms are the path on x86-64; the plain ones their reference.
    static void SpaltenLaden(const std::uint8_t* p, std::size_t stride, int zeilen, std::int16_t* t);
    static void SpaltenSpeichern(std::uint8_t* p, std::size_t stride, int zeilen, const std::int16_t* t);
    static void SpaltenLadenSkalar(const std::uint8_t* p, std::size_t stride, int zeilen, std::int16_t* t);
    static void SpaltenSpeichernSkalar(std::uint8_t* p, std::size_t stride, int zeilen, const std::int16_t* t);

    // One row of `breite` RGBA pixels from its luma samples and the chroma samples of its line
    // pair (one per two pixels).
    static void RgbaZeile(const std::uint8_t* y, const std::uint8_t* u, const std::uint8_t* v, std::size_t breite,
                          std::uint8_t* rgba);
    static void RgbaZeileSkalar(const std::uint8_t* y, const std::uint8_t* u, const std::uint8_t* v,
                                std::size_t von, std::size_t bis, std::uint8_t* rgba);
    // Pixels from 0 in steps of 16 while a whole step fits; gives where it stopped (0 without AVX2).
    static std::size_t RgbaZeileAvx2(const std::uint8_t* y, const std::uint8_t* u, const std::uint8_t* v,
                                     std::size_t breite, std::uint8_t* rgba);
};

}  // namespace orvane::bilder::webp
