/*
 * Names the six navigation modes, numbered 0 to 5, the range that the property check in
 * KeyboardNavigation.cpp accepts.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class KeyboardNavigationMode : std::uint8_t { Continue, Once, Cycle, None, Contained, Local };

}  // namespace orvane::ui
