#pragma once

// Constant tables of RFC 6386 and of the lossless WebP format, generated from the published
// tables (scripts/werkzeuge/webp-tabellen.py). Probability tables are flattened in the
// standard's nesting order.

#include <array>
#include <cstdint>

namespace orvane::bilder::webp {

// RFC 6386, 13.5: [block type][band][context][node].
extern const std::array<std::uint8_t, 1056> Vp8DefaultCoeffProbs;
// RFC 6386, 13.4: same indexing.
extern const std::array<std::uint8_t, 1056> Vp8CoeffUpdateProbs;
// RFC 6386, 11.5: [above mode][left mode][node], modes numbered DC, TM, VE, HE, RD, VR, LD, VL, HD, HU.
extern const std::array<std::uint8_t, 900> Vp8KeyFrameBModeProbs;
// RFC 6386, 14.1.
extern const std::array<std::uint16_t, 128> Vp8DcQuant;
extern const std::array<std::uint16_t, 128> Vp8AcQuant;
// Lossless format, distance codes 1..120: (x offset, y offset) pairs.
extern const std::array<std::int8_t, 240> Vp8lDistanceMap;

}  // namespace orvane::bilder::webp
