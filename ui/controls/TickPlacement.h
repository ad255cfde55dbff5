/*
 * Says on which sides of a track tick marks appear.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class TickPlacement : std::uint8_t { None = 0, TopLeft = 1, BottomRight = 2, Both = 3 };

}  // namespace orvane::ui
