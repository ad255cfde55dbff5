/*
 * Holds the modifier keys as bits that combine with | and are tested with Hat.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

// Flags.
enum class ModifierKeys : std::uint8_t { None = 0, Alt = 1, Control = 2, Shift = 4, Windows = 8 };

constexpr ModifierKeys operator|(ModifierKeys a, ModifierKeys b) {
    return static_cast<ModifierKeys>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
// True when any bit is shared, so asking for None gives false; the Hat of ManipulationModes
// demands all bits instead.
constexpr bool Hat(ModifierKeys menge, ModifierKeys m) {
    return (static_cast<std::uint8_t>(menge) & static_cast<std::uint8_t>(m)) != 0;
}

}  // namespace orvane::ui
