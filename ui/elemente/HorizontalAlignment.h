/*
 * Names the horizontal placements, with fixed numbers in one byte.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class HorizontalAlignment : std::uint8_t { Left = 0, Center = 1, Right = 2, Stretch = 3 };

}  // namespace orvane::ui
