#pragma once

#include <cstdint>

namespace orvane::ui {

enum class SelectionMode : std::uint8_t { Single = 0, Multiple = 1, Extended = 2 };

}  // namespace orvane::ui
