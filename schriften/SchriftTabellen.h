#pragma once

// Constant tables of the font standards, generated from their published text.

#include <array>
#include <cstdint>

namespace orvane::schriften {

// One row of the WOFF 2.0 triplet encoding: the data bytes (after the flag byte) hold x in the
// upper XBits and y in the lower YBits; dx = XSign * (x + DeltaX), dy = YSign * (y + DeltaY).
struct Woff2Triplet {
    std::uint8_t ByteCount;  // including the flag byte
    std::uint8_t XBits;
    std::uint8_t YBits;
    std::uint16_t DeltaX;
    std::uint16_t DeltaY;
    std::int8_t XSign;  // 0: that coordinate is 0
    std::int8_t YSign;
};

extern const std::array<std::array<char, 4>, 63> Woff2BekannteTags;
extern const std::array<Woff2Triplet, 128> Woff2Triplets;
extern const std::array<std::uint16_t, 256> CffStandardEncoding;

}  // namespace orvane::schriften
