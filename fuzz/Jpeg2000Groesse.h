#pragma once

// The fuzz targets skip inputs that declare a JPEG 2000 image above a quarter million samples in
// any SIZ segment: packet headers read zeros past the end of their data, so a few bytes decode an
// image of the full declared size, and the decoder's own caps (64,000,000 pixels, 256,000,000
// samples) would make every such mutation a multi-second run. The caps are covered by the unit
// tests. Tiny tiles are skipped too: each tile is a pass over all components of its own.

#include <cstdint>
#include <span>

namespace orvane::fuzz {

inline constexpr std::uint64_t Jpeg2000FuzzSamples = 250'000;

inline bool Jpeg2000ZuGross(std::span<const std::uint8_t> b) {
    const auto u32 = [&](std::size_t p) {
        return std::uint32_t{b[p]} << 24 | std::uint32_t{b[p + 1]} << 16 | std::uint32_t{b[p + 2]} << 8 | b[p + 3];
    };
    for (std::size_t i = 0; i + 40 <= b.size(); ++i) {
        if (b[i] != 0xFF || b[i + 1] != 0x51) continue;
        const std::uint64_t w = static_cast<std::uint32_t>(u32(i + 6) - u32(i + 14));
        const std::uint64_t h = static_cast<std::uint32_t>(u32(i + 10) - u32(i + 18));
        const std::uint64_t tw = u32(i + 22), th = u32(i + 26);
        const std::uint64_t c = std::uint64_t{b[i + 38]} << 8 | b[i + 39];
        if (w * h * (c == 0 ? 1 : c) > Jpeg2000FuzzSamples) return true;
        if (tw * th < 64 && w * h > 4096) return true;
    }
    return false;
}

}  // namespace orvane::fuzz
