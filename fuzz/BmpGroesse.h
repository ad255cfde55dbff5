#pragma once

// The fuzz targets skip run-length BMP files that declare more than a quarter megapixel: a run
// fills the whole declared image from a few bytes, so under the decoder's own cap of 64,000,000
// pixels every such mutation became a run of seconds. Uncompressed rows must lie in the file, so
// their size is bounded by the input already. The cap itself is covered by the unit tests.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "plattform/BigEndianLeser.h"

namespace orvane::fuzz {

inline constexpr std::int64_t BmpFuzzPixel = 250'000;

inline bool BmpZuGross(std::span<const std::uint8_t> b) {
    if (b.size() < 34 || b[0] != 'B' || b[1] != 'M') return false;
    // The size check above keeps every read inside the input.
    const plattform::BigEndianLeser l(b, "BMP: die Datei ist abgeschnitten.");
    if (l.U32Le(14) == 12) return false;  // the core header has no compression field
    const std::uint32_t kompression = l.U32Le(30);
    if (kompression != 1 && kompression != 2) return false;
    const std::int64_t breite = l.S32Le(18);
    const std::int64_t hoehe = l.S32Le(22);
    return std::llabs(breite) * std::llabs(hoehe) > BmpFuzzPixel;
}

}  // namespace orvane::fuzz
