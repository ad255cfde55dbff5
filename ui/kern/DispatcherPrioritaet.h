#pragma once

#include <cstdint>

namespace orvane::ui {

// A higher value runs first.
enum class DispatcherPrioritaet : std::uint8_t { Hintergrund = 0, Rendern = 1, Layout = 2, Normal = 3, Eingabe = 4 };

}  // namespace orvane::ui
