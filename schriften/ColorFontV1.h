#pragma once

// The paint graph of a COLR version 1 colour glyph, flattened into an ordered list of layers,
// each one outline with a solid or gradient fill, a transform and a composite mode. Colours come
// from the chosen CPAL palette at once; variation deltas apply when coordinates are given. No
// state between calls; any thread. Clip boxes are not read.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "schriften/ColorLayer.h"
#include "schriften/ColorV1Layer.h"
#include "schriften/ItemVariationStore.h"
#include "schriften/TrueTypeFont.h"

namespace orvane::schriften {

class ColorFontV1 {
public:
    static constexpr std::int32_t Budget = 200000;
    static constexpr std::int32_t MaxDepth = 32;
    // Gradient stops kept over all layers of one call; past it the walk ends as at damaged data.
    static constexpr std::int64_t MaxStops = 1 << 20;

    // Per-call walking state.
    struct Context {
        std::vector<ColorLayer> Palette;
        std::vector<ColorV1Layer> Layers;
        std::optional<ItemVariationStore> Store;
        std::vector<double> Coordinates;
        std::int64_t BaseGlyphList = -1;
        std::int64_t LayerList = -1;
        std::int32_t Budget = ColorFontV1::Budget;
        std::span<const std::uint8_t> Data;

        double Delta(std::uint32_t varIndexBase, std::uint32_t i) const;
    };

    static bool IsColorV1(const TrueTypeFont::Zeiger& font);
    // The base glyph's layers in drawing order; on damaged data the layers emitted before it. An
    // unknown variation store format is raised.
    static std::vector<ColorV1Layer> Layers(const TrueTypeFont::Zeiger& font, std::int32_t glyph,
                                            std::int32_t paletteIndex = 0,
                                            std::optional<std::span<const double>> coordinates = std::nullopt);
};

}  // namespace orvane::schriften
