#pragma once

#include <cstdint>

namespace orvane::ui {

// Whether a tool bar item moves into the overflow: when room runs short, always, or never.
enum class OverflowMode : std::uint8_t { AsNeeded = 0, Always = 1, Never = 2 };

}  // namespace orvane::ui
