#pragma once

#include <cstdint>

namespace orvane::ui {

enum class ToggleState : std::uint8_t { Off, On, Indeterminate };

}  // namespace orvane::ui
