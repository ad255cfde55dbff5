#pragma once

// The layered colour glyphs of COLR version 0 and the CPAL palettes. Only reads: resolving
// palette indices and drawing belong to the font face. Keeps no state; any thread.

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "schriften/ColorGlyphLayer.h"
#include "schriften/ColorLayer.h"
#include "schriften/TrueTypeFont.h"

namespace orvane::schriften {

class ColorFont {
public:
    using Palette = std::vector<std::array<double, 4>>;  // R, G, B, A per entry
    using LayerMap = std::map<std::int32_t, std::vector<ColorGlyphLayer>>;

    // Hostile tables may let many records share the same layers or colours; past these totals
    // the reading stops as at damaged data, far above what any real font holds.
    static constexpr std::int64_t MaxLayers = 1 << 22;
    static constexpr std::int64_t MaxPaletteEntries = 1 << 20;

    static bool IsColor(const TrueTypeFont::Zeiger& font);
    // Every base glyph's layers, bottom first; what was read before damage.
    static LayerMap RawLayers(const TrueTypeFont::Zeiger& font);
    static std::vector<Palette> Palettes(const TrueTypeFont::Zeiger& font);
    // One palette (an index past the palettes selects palette 0); raises on damaged data.
    static std::vector<ColorLayer> ReadPalette(std::span<const std::uint8_t> bytes, std::int64_t cpalOffset,
                                               std::int32_t paletteIndex);
};

}  // namespace orvane::schriften
