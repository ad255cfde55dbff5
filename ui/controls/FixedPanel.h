#pragma once

#include <cstdint>

namespace orvane::ui {

enum class FixedPanel : std::uint8_t { None = 0, Panel1 = 1, Panel2 = 2 };

}  // namespace orvane::ui
