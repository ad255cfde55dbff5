#pragma once

#include <cstdint>

namespace orvane::ui {

// Where a popup, context menu or submenu goes relative to its target.
enum class PlacementMode : std::uint8_t { Bottom = 0, Top = 1, Right = 2, Left = 3, Center = 4, Absolute = 5 };

}  // namespace orvane::ui
