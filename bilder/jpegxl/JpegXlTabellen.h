#pragma once

// Constant tables of ISO/IEC 18181-1 that the decoder uses as data. JpegXlTabellen.cpp is generated
// by scripts/jpegxl-tabellen from the standards tables.

#include <array>
#include <cstdint>
#include <vector>

namespace orvane::bilder::jpegxl_tabellen {

// LZ77 special distances as (dx, dy).
extern const std::array<std::array<std::int8_t, 2>, 120> SpecialDistances;
// Log-count prefix code of ANS distributions, indexed by the next 7 bits: (bits used, value).
extern const std::array<std::array<std::uint8_t, 2>, 128> LogCountLut;
// The implicit rows of the modular delta palette.
extern const std::array<std::array<std::int16_t, 3>, 72> DeltaPalette;

// VarDCT: the AFV corner basis, [input][output sample 4y + x].
extern const std::array<std::array<float, 16>, 16> AfvBasis;
extern const std::array<double, 16> AfvFrequenzen;
extern const std::array<std::uint8_t, 39> BlockKontextVorgabe;
extern const std::array<std::uint16_t, 64> FrequenzKontext;
extern const std::array<std::uint16_t, 64> NichtNullKontext;
// Coefficient-order offsets in units of 64, index 3 · bucket + channel, then the total.
extern const std::array<std::int32_t, 40> ReihenfolgeVersatz;

struct Transformationsart {
    std::int32_t BloeckeX, BloeckeY, Eimer, Tabelle;
};
extern const std::array<Transformationsart, 27> Transformationsarten;

extern const std::array<float, 15> Hochrechnung2;
extern const std::array<float, 55> Hochrechnung4;
extern const std::array<float, 210> Hochrechnung8;

// A default dequantisation-table encoding; the values are final (no stream scaling applies).
struct QuantVorgabe {
    std::int32_t Modus;
    std::array<std::vector<double>, 3> Parameter, Baender, Baender2, Multiplikatoren;
};
extern const std::array<QuantVorgabe, 17> QuantVorgaben;

}  // namespace orvane::bilder::jpegxl_tabellen
