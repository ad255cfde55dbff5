#pragma once

#include <cstdint>

namespace orvane::ui {

// The symbol of a message; `MessageBox::Pruefe` refuses any other value.
enum class MessageBoxImage : std::int32_t { None = 0, Stop = 16, Question = 32, Exclamation = 48, Asterisk = 64 };

}  // namespace orvane::ui
