#pragma once

// The fuzz targets skip inputs that declare pictures above 256 x 256 pixels anywhere: a WebP
// picture of zero bits decodes to its full declared size, and under coverage instrumentation a
// picture of megapixels takes tens of milliseconds, so the fuzzer would run a few dozen inputs a
// second. Nothing of the decoders needs a larger picture to be reached (several macroblock rows,
// transform and colour-cache tiles, frames beside each other); the decoder's own cap of
// 64,000,000 pixels is covered by the unit tests.

#include <cstdint>
#include <cstring>
#include <span>

namespace orvane::fuzz {

inline constexpr std::uint64_t WebPFuzzPixel = 256 * 256;

inline std::uint64_t Le(std::span<const std::uint8_t> b, std::size_t i, int n) {
    std::uint64_t v = 0;
    for (int k = n - 1; k >= 0; --k) v = v << 8 | b[i + static_cast<std::size_t>(k)];
    return v;
}

inline bool Vp8lZuGross(std::span<const std::uint8_t> p) {
    if (p.size() < 5) return false;
    const std::uint64_t bits = Le(p, 1, 4);
    return ((bits & 0x3FFF) + 1) * (((bits >> 14) & 0x3FFF) + 1) > WebPFuzzPixel;
}

inline bool Vp8ZuGross(std::span<const std::uint8_t> p) {
    if (p.size() < 10) return false;
    return (Le(p, 6, 2) & 0x3FFF) * (Le(p, 8, 2) & 0x3FFF) > WebPFuzzPixel;
}

// Looks at every place a chunk code could stand, nested or not. Every code starts with V or A:
// the other places take one comparison, not four calls the fuzzer's memcmp hook records.
inline bool WebPZuGross(std::span<const std::uint8_t> b) {
    for (std::size_t i = 0; i + 8 <= b.size(); ++i) {
        if (b[i] != 'V' && b[i] != 'A') continue;
        const auto p = b.subspan(i + 8);
        const auto ist = [&](const char* code) { return std::memcmp(b.data() + i, code, 4) == 0; };
        if (ist("VP8L") && Vp8lZuGross(p)) return true;
        if (ist("VP8 ") && Vp8ZuGross(p)) return true;
        if (ist("VP8X") && p.size() >= 10 && (Le(p, 4, 3) + 1) * (Le(p, 7, 3) + 1) > WebPFuzzPixel) return true;
        if (ist("ANMF") && p.size() >= 12 &&
            (2 * Le(p, 0, 3) + Le(p, 6, 3) + 1) * (2 * Le(p, 3, 3) + Le(p, 9, 3) + 1) > WebPFuzzPixel) {
            return true;
        }
    }
    return false;
}

}  // namespace orvane::fuzz
