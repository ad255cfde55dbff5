#pragma once

#include <cstdint>

#include "plattform/Datensatz.h"
#include "schriften/ColorV1Affine.h"
#include "schriften/ColorV1CompositeMode.h"
#include "schriften/ColorV1Fill.h"

namespace orvane::schriften {

// One flattened layer: an outline glyph, its fill, the transform of the paints above the glyph
// paint (into the base glyph's design space) and the composite mode it is drawn with.
struct ColorV1Layer {
    std::int32_t GlyphId = 0;
    ColorV1Fill Fill{};
    ColorV1Affine Transform{};
    ColorV1CompositeMode BlendMode = ColorV1CompositeMode::SrcOver;
    ORVANE_DATENSATZ(ColorV1Layer, GlyphId, Fill, Transform, BlendMode)
};

}  // namespace orvane::schriften
