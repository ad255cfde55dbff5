#pragma once

#include <cstdint>

namespace orvane::ui {

// What a date's clock time refers to: nothing said, UTC, or the computer's local time.
enum class Datumsart : std::uint8_t { Unbestimmt, Utc, Lokal };

}  // namespace orvane::ui
