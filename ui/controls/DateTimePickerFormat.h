#pragma once

#include <cstdint>

namespace orvane::ui {

// What a date-time picker shows: the format's long date, its short date, its long time, or
// `CustomFormat`.
enum class DateTimePickerFormat : std::uint8_t { Long = 1, Short = 2, Time = 4, Custom = 8 };

}  // namespace orvane::ui
