#pragma once

// Real-valued forward transforms for the planning mode: each 1D matrix is the inverse of the
// integer inverse transform's matrix, so forward and inverse agree by construction. The
// matrices are built on first use and shared by all threads.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "bilder/av1/Av1TransformSize.h"
#include "bilder/av1/Av1TransformType.h"

namespace orvane::bilder::av1 {

class Av1ForwardTransform {
public:
    using Matrix_t = std::vector<double>;  // n x n, row-major

    // Coefficient estimates, min(w, 32) x min(h, 32) with stride min(w, 32).
    static std::vector<double> Forward2D(std::span<const std::int32_t> residual, Av1TransformSize txSize,
                                         Av1TransformType txType);
    static std::array<std::int32_t, 16> LosslessWalshHadamard(std::span<const std::int32_t> residual);
    // kind 0 DCT, 1 ADST, 2 identity.
    static std::shared_ptr<const Matrix_t> Matrix(int kind, int log2n);
    static Matrix_t Invertiere(const Matrix_t& m, int n);
    static double Gain(Av1TransformSize txSize);
    static int ZeilenArt(Av1TransformType t) noexcept;
    static int SpaltenArt(Av1TransformType t) noexcept;
    static std::array<std::int64_t, 4> Vorwaerts1D(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) noexcept;
};

}  // namespace orvane::bilder::av1
