#pragma once

#include <cstdint>

namespace orvane::ui {

// Where a flyout goes relative to the element it is attached to.
enum class FlyoutPlacementMode : std::uint8_t { Bottom = 0, Top = 1, Right = 2, Left = 3, Center = 4, Full = 5 };

}  // namespace orvane::ui
