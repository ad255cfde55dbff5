#pragma once

#include <cstdint>

namespace orvane::ui {

// What manipulations an element asks for; `Maus` makes it react to mouse input too.
enum class ManipulationModes : std::uint16_t {
    None = 0,
    TranslateX = 1,
    TranslateY = 2,
    Rotate = 4,
    Scale = 8,
    TranslateInertia = 16,
    RotateInertia = 32,
    ScaleInertia = 64,
    All = 127,
    Maus = 128,
};

constexpr ManipulationModes operator|(ManipulationModes a, ManipulationModes b) {
    return static_cast<ManipulationModes>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr bool Hat(ManipulationModes modus, ManipulationModes teil) {
    return (static_cast<std::uint16_t>(modus) & static_cast<std::uint16_t>(teil)) == static_cast<std::uint16_t>(teil);
}

}  // namespace orvane::ui
