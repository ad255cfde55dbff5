#pragma once

#include <cstdint>

namespace orvane::ui {

enum class AutomationLiveSetting : std::uint8_t { Off, Polite, Assertive };

}  // namespace orvane::ui
