/*
 * Supplies the numbers BarriereKnoten::TeilerAusrichtung returns: 1 horizontal, 2 vertical.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class AutomationOrientation : std::uint8_t { None, Horizontal, Vertical };

}  // namespace orvane::ui
