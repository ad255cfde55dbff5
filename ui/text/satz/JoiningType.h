#pragma once

#include <cstdint>

namespace orvane::ui {

// Joining_Type of ArabicShaping, with the derived type T for marks and format characters.
enum class JoiningType : std::uint8_t { U = 0, R = 1, L = 2, D = 3, C = 4, T = 5 };

}  // namespace orvane::ui
