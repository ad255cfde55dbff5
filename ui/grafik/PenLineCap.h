#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

// One cap for both ends of an open figure.
enum class PenLineCap : std::int32_t { Flat = 0, Square = 1, Round = 2 };

std::string WertName(PenLineCap art);

}  // namespace orvane::ui
