#pragma once

#include <cstdint>

#include "plattform/Datensatz.h"

namespace orvane::schriften {

// A glyph with a resolved colour, channels 0 to 1; as a palette entry its glyph id is 0.
struct ColorLayer {
    std::int32_t GlyphId = 0;
    double R = 0;
    double G = 0;
    double B = 0;
    double A = 0;
    ORVANE_DATENSATZ(ColorLayer, GlyphId, R, G, B, A)
};

}  // namespace orvane::schriften
