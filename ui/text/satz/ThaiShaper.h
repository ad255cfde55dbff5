#pragma once

// Thai runs without the GSUB and GPOS engines: SARA AM split into NIKHAHIT and SARA AA, combining
// marks without advance, and every above mark and below vowel placed on its base (or an above
// mark on the above mark before it) with the font's mark anchors, else by a geometric rule from
// the glyph bounds and the font's vertical metrics.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "schriften/GlyphBoundsReader.h"
#include "schriften/TrueTypeFont.h"
#include "ui/text/satz/MarkPositioning.h"
#include "ui/text/satz/ShapedGlyph.h"

namespace orvane::ui {

class ThaiShaper {
public:
    static ThaiShaper For(const schriften::TrueTypeFont::Zeiger& font);

    std::vector<ShapedGlyph> ShapePositionedTracked(std::span<const std::int32_t> codepoints,
                                                    std::vector<std::int32_t>* cluster) const;
    std::int32_t AboveOffset(std::int32_t baseGlyph) const;
    std::int32_t BelowOffset(std::int32_t baseGlyph) const;
    static bool IsAboveMark(std::int32_t codepoint);
    static bool IsBelowVowel(std::int32_t codepoint) { return codepoint >= 0x0E38 && codepoint <= 0x0E3A; }

private:
    explicit ThaiShaper(const schriften::TrueTypeFont::Zeiger& font);
    bool Grenzen(std::int32_t glyph, schriften::GlyphBoundsReader::GlyphBox& box) const;
    std::int32_t Abstand() const;

    schriften::TrueTypeFont::Zeiger font_;
    std::shared_ptr<const MarkPositioning> marks_;
    schriften::GlyphBoundsReader grenzen_;
};

}  // namespace orvane::ui
