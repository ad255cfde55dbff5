#pragma once

#include <cstdint>

namespace orvane::ui {

enum class FontStyle : std::uint8_t { Normal = 0, Italic = 1 };

}  // namespace orvane::ui
