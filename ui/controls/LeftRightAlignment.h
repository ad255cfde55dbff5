#pragma once

#include <cstdint>

namespace orvane::ui {

// Which edge of its owner a drop-down lines up with.
enum class LeftRightAlignment : std::uint8_t { Left = 0, Right = 1 };

}  // namespace orvane::ui
