/*
 * A one-byte choice between the two axes, horizontal being the zero value.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class Orientation : std::uint8_t { Horizontal = 0, Vertical = 1 };

}  // namespace orvane::ui
