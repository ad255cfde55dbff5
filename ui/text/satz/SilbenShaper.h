#pragma once

// The syllable model shared by the Indic shapers: syllables from the Indic syllabic categories, a
// reph formed with "rphf" and put at the end of its syllable, left-positioned vowel signs moved
// in front of the syllable's first consonant, then the GSUB features one at a time over the
// whole syllable. A reduced model: no base-consonant search, no per-glyph feature masks.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "schriften/TrueTypeFont.h"
#include "ui/text/satz/GposEngine.h"
#include "ui/text/satz/GsubEngine.h"
#include "ui/text/satz/ShapedGlyph.h"

namespace orvane::ui {

class SilbenShaper {
public:
    static bool IsConsonant(std::int32_t codepoint);
    static bool IsVirama(std::int32_t codepoint);
    static bool IsSyllableTail(std::int32_t codepoint);

    static std::int32_t SyllableEnd(std::span<const std::int32_t> codepoints, std::int32_t start);
    void ShapeSyllable(std::span<const std::int32_t> codepoints, std::int32_t start, std::int32_t end,
                       std::vector<std::int32_t>& glyphs) const;
    // Syllable by syllable; every glyph gets the cluster of its syllable's first code point, or
    // `quelle` of it when given (code points that came from a decomposition).
    std::vector<std::int32_t> ShapeSyllables(std::span<const std::int32_t> codepoints, std::span<const std::int32_t> quelle,
                                             std::vector<std::int32_t>* cluster) const;
    std::vector<ShapedGlyph> Positioned(std::span<const std::int32_t> glyphs) const;

    static const std::vector<std::string>& GposFeatures();

protected:
    schriften::TrueTypeFont::Zeiger font_;
    GsubEngine* gsub_ = nullptr;
    GposEngine* gpos_ = nullptr;
    const std::vector<std::string>* features_ = nullptr;
    std::int32_t ra_ = -1, virama_ = -1;
};

}  // namespace orvane::ui
