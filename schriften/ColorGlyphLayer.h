#pragma once

#include <cstdint>

#include "plattform/Datensatz.h"

namespace orvane::schriften {

// One layer of a COLR version 0 glyph: the outline glyph and the raw palette entry index
// (0xFFFF, the text's own colour, included).
struct ColorGlyphLayer {
    std::int32_t GlyphId = 0;
    std::int32_t PaletteIndex = 0;
    ORVANE_DATENSATZ(ColorGlyphLayer, GlyphId, PaletteIndex)
};

}  // namespace orvane::schriften
