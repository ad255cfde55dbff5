#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

enum class PathVerb : std::uint8_t { MoveTo = 0, LineTo = 1, QuadraticTo = 2, CubicTo = 3, Close = 4 };

// Points a verb takes from the point array.
constexpr int PunkteVon(PathVerb verb) {
    switch (verb) {
        case PathVerb::MoveTo:
        case PathVerb::LineTo: return 1;
        case PathVerb::QuadraticTo: return 2;
        case PathVerb::CubicTo: return 3;
        default: return 0;
    }
}

std::string WertName(PathVerb verb);

}  // namespace orvane::ui
