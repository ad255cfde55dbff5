#pragma once

// The setup program's icon "einrichtung.png" (256 × 256), carried inside the program.

#include <cstdint>
#include <span>

namespace orvane::einrichtung {

std::span<const std::uint8_t> Einrichtungssymbol();

}  // namespace orvane::einrichtung
