#pragma once

// Right-to-left Arabic runs: the joining form of every letter (ArabicJoiner) picked from the
// font's single substitutions of "isol", "init", "medi" and "fina", the required ligatures of
// "rlig", and marks placed on their bases with the font's mark anchors. Contextual alternates,
// kerning and mark-to-mark are not applied on this path.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "schriften/GlyphSubstitution.h"
#include "schriften/TrueTypeFont.h"
#include "ui/text/satz/MarkPositioning.h"
#include "ui/text/satz/ShapedGlyph.h"

namespace orvane::ui {

class ArabicShaper {
public:
    using GlyphMap = std::unordered_map<std::int32_t, std::int32_t>;

    // The shaper reads the font without holding it (the per-thread engine cache keeps one per
    // font and must not keep the font alive): use it only while the font lives.
    static ArabicShaper For(const schriften::TrueTypeFont::Zeiger& font);

    // Glyph ids; one cluster entry (index of the first code point) appended per glyph.
    std::vector<std::int32_t> ShapeTracked(std::span<const std::int32_t> codepoints, std::vector<std::int32_t>* cluster) const;
    std::vector<ShapedGlyph> ShapePositionedTracked(std::span<const std::int32_t> codepoints,
                                                    std::vector<std::int32_t>* cluster) const;

    // The single substitutions (GSUB type 1, also behind extensions) of one feature; later win.
    static GlyphMap ReadSingleSubst(const schriften::TrueTypeFont& font, const std::string& tag);

private:
    const schriften::TrueTypeFont* font_ = nullptr;
    GlyphMap formen_[5];
    std::shared_ptr<const schriften::GlyphSubstitution> rlig_;
    std::shared_ptr<const MarkPositioning> marks_;
};

}  // namespace orvane::ui
