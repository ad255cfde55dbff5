/*
 * Four vertical placements in one byte, with Top as the zero value.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class VerticalAlignment : std::uint8_t { Top = 0, Center = 1, Bottom = 2, Stretch = 3 };

}  // namespace orvane::ui
