#pragma once

#include <cstdint>

namespace orvane::ui {

// Where a tab strip sits; only its default exists while no tab control sets it.
enum class TabStripPlacement : std::uint8_t { Top = 0 };

}  // namespace orvane::ui
