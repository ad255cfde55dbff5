#pragma once

// Written by scripts/werkzeuge/hevc-tabellen.py; do not edit.

#include <array>
#include <cstdint>

namespace orvane::bilder::hevc::tabellen {

// Initial values of the 18 context arrays for I slices, one after another (H.265 9.3.2.2).
extern const std::array<std::uint8_t, 139> CabacInitValues;

// Contexts per array, in the order above.
extern const std::array<std::uint8_t, 18> CabacInitCounts;

// rangeTabLps[pStateIdx][qRangeIdx], row-major (H.265 9.3.4.3.2).
extern const std::array<std::uint8_t, 256> RangeTabLps;

// State after a least probable symbol (H.265 9.3.4.3.2).
extern const std::array<std::uint8_t, 64> TransIdxLps;

// ctxIdxMap of 4x4 blocks (H.265 9.3.4.2.5); the 16th entry (3, 3) selects no context.
extern const std::array<std::uint8_t, 16> SigCtxIdxMap;

// 4:2:2 chroma intra mode mapping (H.265 8.4.3, Table 8-3).
extern const std::array<std::uint8_t, 35> Chroma422ModeMap;

// intraPredAngle indexed by mode, 0 for modes 0 and 1 (H.265 Table 8-4).
extern const std::array<std::int8_t, 35> IntraPredAngle;

// invAngle of modes 11 to 25 at index mode - 11 (H.265 Table 8-5).
extern const std::array<std::int16_t, 15> InvAngle;

// DST-VII, rows of basis functions (H.265 8.6.4.2).
extern const std::array<std::int8_t, 16> Dst4x4;

// DCT of size 4, rows of basis functions (H.265 8.6.4.2).
extern const std::array<std::int8_t, 16> Dct4x4;

// DCT of size 8, rows of basis functions (H.265 8.6.4.2).
extern const std::array<std::int8_t, 64> Dct8x8;

// DCT of size 16, rows of basis functions (H.265 8.6.4.2).
extern const std::array<std::int8_t, 256> Dct16x16;

// beta' of the deblocking filter, Q 0 to 51 (H.265 Table 8-12).
extern const std::array<std::uint8_t, 52> DeblockBeta;

// tC' of the deblocking filter, Q 0 to 53 (H.265 Table 8-12).
extern const std::array<std::uint8_t, 54> DeblockTc;

}  // namespace orvane::bilder::hevc::tabellen
