#pragma once

#include <cstdint>

namespace orvane::ui {

enum class GridResizeDirection : std::uint8_t { Auto = 0, Columns = 1, Rows = 2 };
enum class GridResizeBehavior : std::uint8_t { BasedOnAlignment = 0, CurrentAndNext = 1, PreviousAndCurrent = 2, PreviousAndNext = 3 };

}  // namespace orvane::ui
