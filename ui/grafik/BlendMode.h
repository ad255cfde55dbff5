#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

// Normal is plain source-over compositing.
enum class BlendMode : std::uint8_t {
    Normal = 0, Multiply, Screen, Overlay, Darken, Lighten, ColorDodge, ColorBurn,
    HardLight, SoftLight, Difference, Exclusion, Hue, Saturation, Color, Luminosity
};

std::string WertName(BlendMode art);

}  // namespace orvane::ui
