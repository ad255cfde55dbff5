/*
 * Three display states in one byte; Visual's property check refuses values above 2.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class Visibility : std::uint8_t { Visible = 0, Hidden = 1, Collapsed = 2 };

}  // namespace orvane::ui
