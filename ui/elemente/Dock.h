/*
 * Names the four docking edges, numbered from 0 to 3.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class Dock : std::uint8_t { Left = 0, Top = 1, Right = 2, Bottom = 3 };

}  // namespace orvane::ui
