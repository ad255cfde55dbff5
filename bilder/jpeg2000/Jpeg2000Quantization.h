/*
 * Computes a subband's quantisation step from its exponent and mantissa, and scales decoded
 * coefficients by a step.
 */
#pragma once

// Scalar dequantisation of irreversible code-blocks.

#include <cmath>
#include <cstdint>

#include "bilder/jpeg2000/Jpeg2000Geometry.h"

namespace orvane::bilder::jpeg2000 {

class Jpeg2000Quantization {
public:
    // log2 of the band's gain.
    static constexpr std::int32_t SubbandGain(Jpeg2000Subband o) noexcept {
        return o == Jpeg2000Subband::LL ? 0 : o == Jpeg2000Subband::HH ? 2 : 1;
    }
    // The mantissa is a fraction in 2048ths: rb 10, exponent 9, mantissa 1024 give 1.5 · 2 = 3.
    static double StepSize(std::int32_t rb, std::int32_t exponent, std::int32_t mantissa) noexcept {
        return std::ldexp(1.0 + mantissa / 2048.0, rb - exponent);
    }
    static double Dequantize(std::int32_t q, double step, double r) noexcept {
        // Zero must stay zero; otherwise the reconstruction offset r would turn it into r · step.
        if (q == 0) return 0.0;
        const double betrag = (std::fabs(static_cast<double>(q)) + r) * step;
        return q < 0 ? -betrag : betrag;
    }
};

}  // namespace orvane::bilder::jpeg2000
