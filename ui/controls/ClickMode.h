#pragma once

#include <cstdint>

namespace orvane::ui {

enum class ClickMode : std::uint8_t { Release = 0, Press = 1 };

}  // namespace orvane::ui
