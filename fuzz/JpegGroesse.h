#pragma once

// The fuzz targets skip inputs that declare a JPEG frame above a quarter megapixel anywhere: arithmetic
// scans read zeros past the end of their data, so a few bytes decode a frame of the full
// declared size, and the decoder's own cap of 64,000,000 pixels would make every such mutation a
// multi-second run. The cap itself is covered by the unit tests.

#include <cstdint>
#include <span>

namespace orvane::fuzz {

inline constexpr std::uint64_t JpegFuzzPixel = 250'000;

inline bool JpegZuGross(std::span<const std::uint8_t> b) {
    for (std::size_t i = 0; i + 9 <= b.size(); ++i) {
        const std::uint8_t m = b[i + 1];
        if (b[i] != 0xFF || m < 0xC0 || m > 0xCF || m == 0xC4 || m == 0xC8 || m == 0xCC) continue;
        const std::uint64_t y = std::uint64_t{b[i + 5]} << 8 | b[i + 6];
        const std::uint64_t x = std::uint64_t{b[i + 7]} << 8 | b[i + 8];
        if (x * y > JpegFuzzPixel) return true;
    }
    return false;
}

}  // namespace orvane::fuzz
