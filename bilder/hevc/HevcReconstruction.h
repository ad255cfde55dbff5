#pragma once

// Colour conversion of decoded HEVC samples: full-range ITU-R BT.601 in 16-bit fixed point, as
// the still images of HEIC files are shown. No colour description of the stream is consulted.

#include <array>
#include <cstdint>

namespace orvane::bilder::hevc {

class HevcReconstruction {
public:
    // 8-bit Y, Cb, Cr to 8-bit R, G, B, each clamped to 0..255.
    static std::array<std::uint8_t, 3> YuvToRgb(int y, int cb, int cr) noexcept;
};

}  // namespace orvane::bilder::hevc
