#pragma once

#include <cstdint>

namespace orvane::ui {

// What a calendar shows: the days of months, the 12 months of a year, or the years of a decade.
enum class CalendarMode : std::uint8_t { Month = 0, Year = 1, Decade = 2 };

}  // namespace orvane::ui
