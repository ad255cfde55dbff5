#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace orvane::bilder::hevc {

// The coefficient scan orders of H.265 6.5.3 to 6.5.5 as lists of (x, y) in scan order.
class HevcScanOrder {
public:
    using Scan = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

    // 0 up-right diagonal, 1 horizontal, 2 vertical.
    static Scan Build(int scanIdx, int groesse);
    static Scan Diagonal(int groesse);
    static Scan Horizontal(int groesse);
    static Scan Vertical(int groesse);
};

}  // namespace orvane::bilder::hevc
