#pragma once

#include <cstdint>

namespace orvane::ui {

// A segment's place in its row.
enum class SegmentLage : std::uint8_t { Allein = 0, Erstes = 1, Mitte = 2, Letztes = 3 };

}  // namespace orvane::ui
