/*
 * Selects per axis whether content scrolls and its bar shows.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class ScrollBarVisibility : std::uint8_t { Disabled = 0, Auto = 1, Hidden = 2, Visible = 3 };

}  // namespace orvane::ui
