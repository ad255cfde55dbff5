#pragma once

#include <cstdint>

namespace orvane::ui {

// The kind of a notification card; an error is announced assertively, every other kind politely.
enum class NotificationType : std::uint8_t { Information = 0, Success = 1, Warning = 2, Error = 3 };

}  // namespace orvane::ui
