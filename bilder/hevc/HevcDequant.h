#pragma once

#include <cstdint>
#include <vector>

namespace orvane::bilder::hevc {

// Scaling of levels without scaling lists (H.265 8.6.2, 8.6.4.2 with m = 16).
class HevcDequant {
public:
    static std::vector<std::int32_t> Dequantize(const std::vector<std::int32_t>* stufen, int n, int qp, int bitDepth);
};

}  // namespace orvane::bilder::hevc
