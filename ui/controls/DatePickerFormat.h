#pragma once

#include <cstdint>

namespace orvane::ui {

// How a date picker writes its date: the format's long date, its short date, or `CustomDateFormat`.
enum class DatePickerFormat : std::uint8_t { Long = 0, Short = 1, Custom = 2 };

}  // namespace orvane::ui
