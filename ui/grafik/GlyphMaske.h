#pragma once
#include <cstdint>
#include <vector>
#include "ui/grafik/GlyphSchluessel.h"

namespace orvane::ui {

// The 8-bit coverage of one glyph at one scale and phase; immutable once built.
struct GlyphMaske {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Breite = 0;
    std::int32_t Hoehe = 0;
    std::vector<std::uint8_t> Deckungswerte;
    bool ZuGross = false;
    GlyphSchluessel Schluessel;
};

}  // namespace orvane::ui
