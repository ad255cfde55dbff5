#pragma once

// The single shaping entry of the text system: code points and one font in, positioned glyphs in
// visual order out. The text is split into runs of one bidi level (UAX #9) and those into runs of
// one script; each script run goes to its script shaper (Arabic at odd levels, Devanagari and the
// other Brahmic scripts, Thai, Hebrew at odd levels) or to the generic OpenType path (GSUB
// "ccmp", "liga", "clig", then GPOS or pair kerning). Glyphs map back to the code point they came
// from, and the runs are put into display order (rule L2 over whole runs). At odd levels mirrored
// characters take their mirror's glyph where the font has one (rule L4). A variation sequence the
// font's character map lists gives its base the sequence's glyph; default ignorable code points
// without a glyph become invisible glyphs of no advance. Metrics are font design units; the
// caller scales them.

#include <cstdint>
#include <span>
#include <vector>

#include "schriften/TrueTypeFont.h"
#include "ui/text/satz/ShapedGlyph.h"

namespace orvane::ui {

class TextShaper {
public:
    static bool ResolveParagraphBaseDirection(std::span<const std::int32_t> codepoints);

    // `paragraphLevel` 0 left to right, 1 right to left, any other value from the text. `shape`
    // switches GSUB and the generic path's positioning on.
    static std::vector<ShapedGlyph> ShapeVisual(std::span<const std::int32_t> codepoints,
                                                const schriften::TrueTypeFont::Zeiger& font, std::int32_t paragraphLevel,
                                                bool shape);
    // One level run; glyphs in logical order, clusters index the run's code points.
    static std::vector<ShapedGlyph> ShapeRun(std::span<const std::int32_t> codepoints, std::int32_t level,
                                             const schriften::TrueTypeFont::Zeiger& font, bool shape);
    static std::vector<ShapedGlyph> Position(std::span<const ShapedGlyph> glyphs, const schriften::TrueTypeFont::Zeiger& font,
                                             bool rightToLeft);
    // Position on glyphs the caller hands over.
    static std::vector<ShapedGlyph> Positioniere(std::vector<ShapedGlyph>&& glyphs, const schriften::TrueTypeFont::Zeiger& font,
                                                 bool rightToLeft);
    static std::vector<std::int32_t> Nominal(std::span<const std::int32_t> codepoints, const schriften::TrueTypeFont& font,
                                             std::vector<std::int32_t>& cluster);
    static void AssignClusters(std::vector<ShapedGlyph>& glyphs, std::size_t firstGlyph, const std::vector<std::int32_t>& cluster,
                               std::span<const std::int32_t> filteredToInput, std::size_t scriptRunStart,
                               std::span<const std::int32_t> unfiltered);
    static std::vector<std::int32_t> FilterInvisibleFormatControls(std::span<const std::int32_t> codepoints,
                                                                   std::vector<std::int32_t>& filteredToInput);
    static bool IsInvisibleFormatControl(std::int32_t codepoint);
    // FilterInvisibleFormatControls into lists the caller keeps.
    static void Filtere(std::span<const std::int32_t> codepoints, std::vector<std::int32_t>& filtered,
                        std::vector<std::int32_t>& filteredToInput);
    static bool IsCombining(std::int32_t codepoint);
    static std::vector<std::int32_t> ReorderRuns(std::span<const std::int32_t> levels);
};

}  // namespace orvane::ui
