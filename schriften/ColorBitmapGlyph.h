#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "plattform/Datensatz.h"

namespace orvane::schriften {

// One colour bitmap found for a glyph: the PNG bytes copied out of the font and its placement in
// pixels of its strike (y up from the baseline).
struct ColorBitmapGlyph {
    std::shared_ptr<const std::vector<std::uint8_t>> Png{};
    double Ppem = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Left = 0;
    std::int32_t Bottom = 0;
    std::int32_t Advance = 0;
    ORVANE_DATENSATZ(ColorBitmapGlyph, Png, Ppem, Width, Height, Left, Bottom, Advance)
};

}  // namespace orvane::schriften
