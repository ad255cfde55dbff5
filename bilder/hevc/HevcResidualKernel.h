#pragma once

#include <cstddef>
#include <cstdint>

namespace orvane::bilder::hevc {

// Scaling, inverse transform (or transform skip) and the clipped sum with the prediction of one
// transform block in a single pass over stack buffers, as the picture decoder runs it. It gives
// the same samples as HevcDequant::Dequantize, HevcTransform::InverseFast or InverseSkip and
// HevcIntraReconstruction::AddResidual one after another (the plain form, kept beside it).
//
// The transform runs in 16-bit lanes with 32-bit sums (SSE2 multiply-adds of coefficient pairs):
// the scaled coefficients and the intermediate rows are clipped to 16 bits anyway, and a residual
// saturated to 16 bits clips to the same sample. Rows and columns past the last non-zero
// coefficient are skipped; a block with only its DC coefficient adds one constant.
class HevcResidualKernel {
public:
    // `pred` holds the n x n prediction (row-major), `stufen` the n x n levels; the samples go to
    // the n rows of `ziel`, `schritt` apart (which may be `pred` itself with n). n is 4, 8 or 16;
    // `dst` only with n = 4.
    static void Reconstruct(const std::int32_t* pred, const std::int32_t* stufen, int n, int qp, bool dst, int bitDepth,
                            bool transformSkip, std::int32_t* ziel, std::ptrdiff_t schritt);
};

}  // namespace orvane::bilder::hevc
