/*
 * Plain one-byte enumeration of three direction values with fixed numbers.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class FlowDirection : std::uint8_t { LeftToRight = 0, RightToLeft = 1, MatchParent = 2 };

}  // namespace orvane::ui
