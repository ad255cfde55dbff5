#pragma once

#include <cstdint>

namespace orvane::ui {

// Value levels of a property; a higher number wins. Slot 0 stays empty.
enum class Vorrang : std::uint8_t { Geerbt = 1, Theme = 2, Style = 3, Trigger = 4, Animation = 5, Lokal = 6 };

}  // namespace orvane::ui
