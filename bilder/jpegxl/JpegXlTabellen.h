#pragma once

// Constant tables of ISO/IEC 18181-1 that the decoder uses as data. JpegXlTabellen.cpp is generated
// by scripts/jpegxl-tabellen from the standards tables.

#include <array>
#include <cstdint>

namespace orvane::bilder::jpegxl_tabellen {

// LZ77 special distances as (dx, dy).
extern const std::array<std::array<std::int8_t, 2>, 120> SpecialDistances;
// Log-count prefix code of ANS distributions, indexed by the next 7 bits: (bits used, value).
extern const std::array<std::array<std::uint8_t, 2>, 128> LogCountLut;
// The implicit rows of the modular delta palette.
extern const std::array<std::array<std::int16_t, 3>, 72> DeltaPalette;

}  // namespace orvane::bilder::jpegxl_tabellen
