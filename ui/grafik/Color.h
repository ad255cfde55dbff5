#pragma once

#include <cstdint>

#include "plattform/Datensatz.h"

namespace orvane::ui {

// Straight (not premultiplied) alpha; premultiplying happens where a colour becomes a pixel.
struct Color {
    std::uint8_t A = 0;
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    ORVANE_DATENSATZ(Color, A, R, G, B)
};

}  // namespace orvane::ui
