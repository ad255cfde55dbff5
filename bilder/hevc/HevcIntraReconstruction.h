#pragma once

#include <cstdint>
#include <vector>

namespace orvane::bilder::hevc {

// One intra transform block from its reference samples and levels: prediction, scaling, inverse
// transform or transform skip, and the clipped sum (H.265 8.4.4.1, 8.6.2 to 8.6.7).
class HevcIntraReconstruction {
public:
    static std::vector<std::int32_t> ReconstructIntraBlock(int modus, int n, const std::vector<std::int32_t>& top,
                                                           const std::vector<std::int32_t>& left, std::int32_t corner,
                                                           const std::vector<std::int32_t>* coeffs, int qp, bool dst,
                                                           bool chroma, int bitDepth, bool transformSkip);
    static std::vector<std::int32_t> AddResidual(const std::vector<std::int32_t>* pred,
                                                 const std::vector<std::int32_t>* residual, int bitDepth);
};

}  // namespace orvane::bilder::hevc
