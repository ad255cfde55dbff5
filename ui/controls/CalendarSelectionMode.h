#pragma once

#include <cstdint>

namespace orvane::ui {

// How many days a calendar lets the user select: one, one contiguous range, several ranges, none.
enum class CalendarSelectionMode : std::uint8_t { SingleDate = 0, SingleRange = 1, MultipleRange = 2, None = 3 };

}  // namespace orvane::ui
