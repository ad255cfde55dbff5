#pragma once

#include <cstdint>

#include "plattform/Datensatz.h"

namespace orvane::ui {

// One shaped glyph in font design units: drawn at pen + (XOffset, YOffset), y upwards, then the
// pen moves right by XAdvance. `Cluster` indexes the code point the glyph stands for.
struct ShapedGlyph {
    std::int32_t Glyph = 0;
    std::int32_t XAdvance = 0;
    std::int32_t XOffset = 0;
    std::int32_t YOffset = 0;
    std::int32_t Cluster = 0;
    ORVANE_DATENSATZ(ShapedGlyph, Glyph, XAdvance, XOffset, YOffset, Cluster)
};

}  // namespace orvane::ui
