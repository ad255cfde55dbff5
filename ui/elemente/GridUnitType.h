/*
 * Tells how the number in a track length is meant.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class GridUnitType : std::uint8_t { Auto = 0, Pixel = 1, Star = 2 };

}  // namespace orvane::ui
