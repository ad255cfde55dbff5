#pragma once

#include <cstdint>

namespace orvane::ui {

// How window content reacts to an on-screen keyboard.
enum class TastaturAnpassung : std::uint8_t { Verkleinern = 0, Verschieben = 1, Keine = 2 };

}  // namespace orvane::ui
