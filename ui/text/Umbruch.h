#pragma once

#include <cstdint>

namespace orvane::ui {

// Whether a line may or must end after a code point.
enum class Umbruch : std::uint8_t { Kein = 0, Erlaubt = 1, Pflicht = 2 };

}  // namespace orvane::ui
