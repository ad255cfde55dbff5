#include "bilder/hevc/HevcReconstruction.h"

#include <algorithm>

namespace orvane::bilder::hevc {

namespace {

std::uint8_t Byte(int v) noexcept { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

std::array<std::uint8_t, 3> HevcReconstruction::YuvToRgb(int y, int cb, int cr) noexcept {
    // 1.402, 0.344136, 0.714136 and 1.772 times 65536; the subtracted terms are the products
    // with 128. The shifts are arithmetic (towards minus infinity) on purpose.
    const int r = y + ((cr * 91881 - 11760768) >> 16);
    const int g = y - ((cb * 22554 + cr * 46802 - 8877568) >> 16);
    const int b = y + ((cb * 116130 - 14864640) >> 16);
    return {Byte(r), Byte(g), Byte(b)};
}

}  // namespace orvane::bilder::hevc
