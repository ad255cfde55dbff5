#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/grafik/Farbbild.h"
#include "ui/grafik/Farbebene.h"
#include "ui/grafik/PathGeometry.h"

namespace orvane::ui {

// What the drawing model needs of a typeface. The font face of the text stack overrides all of
// it; any other typeface counts 1000 units per em and has no colour layers.
class IGlyphTypeface {
public:
    virtual ~IGlyphTypeface() = default;

    // The outline in font units (y up, origin on the baseline), or false.
    virtual bool TryGetGlyphOutline(std::uint32_t glyph, std::shared_ptr<PathGeometry>& outline) = 0;
    // A colour bitmap for the size in device pixels per em, or false with an empty image.
    virtual bool TryGetFarbbild(std::uint32_t glyph, Farbbild& bild, double pixelsPerEm) {
        (void)glyph;
        (void)pixelsPerEm;
        bild = Farbbild{};
        return false;
    }
    virtual double UnitsPerEm() const { return 1000; }
    // Empties the list and appends the glyph's colour layers in painting order; true when there
    // is at least one.
    virtual bool TryGetFarbebenen(std::uint32_t glyph, std::vector<Farbebene>& ebenen) {
        (void)glyph;
        ebenen.clear();
        return false;
    }
};

}  // namespace orvane::ui
