#pragma once

#include <cstdint>

namespace orvane::ui {

// Where a tab strip sits beside its content; the strip that hosts a tab item tells it.
enum class TabStripPlacement : std::uint8_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

}  // namespace orvane::ui
