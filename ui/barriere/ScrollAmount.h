/*
 * Steps for scrolling one axis; NoAmount leaves that axis alone.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class ScrollAmount : std::uint8_t { LargeDecrement, SmallDecrement, NoAmount, LargeIncrement, SmallIncrement };

}  // namespace orvane::ui
