#pragma once

// The colour bitmaps of a font: PNG images in CBLC/CBDT or sbix strikes. Lists the strike sizes
// and finds, for a glyph and a wanted size, the PNG of the closest strike that has the glyph.
// Does not decode. No state; any thread.

#include <cstdint>
#include <optional>
#include <vector>

#include "schriften/ColorBitmapGlyph.h"
#include "schriften/TrueTypeFont.h"

namespace orvane::schriften {

class ColorBitmapFont {
public:
    static bool IsColorBitmap(const TrueTypeFont::Zeiger& font);
    // Strike sizes in table order without repeats; from CBLC when the font has CBDT bitmaps
    // (then `hatCbdt` is true), else from sbix. Damaged data gives the sizes before it.
    static std::vector<std::int32_t> StrikePpems(const TrueTypeFont::Zeiger& font, bool& hatCbdt);
    static std::vector<std::int32_t> StrikePpems(const TrueTypeFont::Zeiger& font);
    // The closest strike that has the glyph wins; nothing on damaged data.
    static std::optional<ColorBitmapGlyph> TryGetGlyphBitmap(const TrueTypeFont::Zeiger& font, std::int32_t glyph,
                                                             double ppem);
};

}  // namespace orvane::schriften
