/*
 * Combines pointer buttons as bits: Links | Mitte is 5, and 5 & Rechts gives Keine.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

// Flags.
enum class ZeigerTasten : std::uint8_t { Keine = 0, Links = 1, Rechts = 2, Mitte = 4, X1 = 8, X2 = 16 };

constexpr ZeigerTasten operator|(ZeigerTasten a, ZeigerTasten b) {
    return static_cast<ZeigerTasten>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
// Compare the result with Keine to test a button; a scoped enum does not convert to bool.
constexpr ZeigerTasten operator&(ZeigerTasten a, ZeigerTasten b) {
    return static_cast<ZeigerTasten>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}

}  // namespace orvane::ui
