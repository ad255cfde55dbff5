#pragma once

// The tables of ITU-T T.81 the JPEG decoder uses, generated from the published tables.

#include <array>
#include <cstdint>

namespace orvane::bilder::jpeg {

// Natural (row-major) position of the k-th coefficient in zig-zag order (T.81 Figure A.6).
extern const std::array<std::uint8_t, 64> Zickzack;

// One row of the QM-coder probability estimation table (T.81 Table D.2).
struct QmZustand {
    std::uint16_t Qe;
    std::uint8_t NaechsterMps;
    std::uint8_t NaechsterLps;
    std::uint8_t Wechsel;
};

extern const std::array<QmZustand, 113> QmZustaende;

}  // namespace orvane::bilder::jpeg
