/*
 * Defines the drag effects as combinable bits, with the operators a scoped enum lacks.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

// Flags; only the three low bits are ever used.
enum class DragDropEffects : std::uint32_t { None = 0, Copy = 1, Move = 2, Link = 4, All = 7 };

constexpr DragDropEffects operator|(DragDropEffects a, DragDropEffects b) {
    return static_cast<DragDropEffects>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr DragDropEffects operator&(DragDropEffects a, DragDropEffects b) {
    return static_cast<DragDropEffects>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
// True if at least one bit is shared: Hat(Copy, All) holds, while Hat(Move | Link, Copy) gives 6 &
// 1 = 0, false.
constexpr bool Hat(DragDropEffects menge, DragDropEffects e) { return (menge & e) != DragDropEffects::None; }

}  // namespace orvane::ui
