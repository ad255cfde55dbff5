/*
 * Four stretch modes stored in one byte, numbered 0 to 3 explicitly.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class Stretch : std::uint8_t { None = 0, Fill = 1, Uniform = 2, UniformToFill = 3 };

}  // namespace orvane::ui
