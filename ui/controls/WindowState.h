/*
 * Holds a window's display state in one byte with fixed values.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class WindowState : std::uint8_t { Normal = 0, Minimized = 1, Maximized = 2, FullScreen = 3 };

}  // namespace orvane::ui
