#pragma once

#include <cstdint>

namespace orvane::ui {

// Where an expander's content opens, seen from its header row.
enum class ExpandDirection : std::uint8_t { Down = 0, Up = 1, Left = 2, Right = 3 };

}  // namespace orvane::ui
