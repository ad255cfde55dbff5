#pragma once

// Devanagari runs in the shared syllable model: reph from RA U+0930 and VIRAMA U+094D, the 18
// GSUB features with "abvf"; positioning with the GPOS features of SilbenShaper.

#include "ui/text/satz/SilbenShaper.h"

namespace orvane::ui {

class DevanagariShaper : public SilbenShaper {
public:
    static DevanagariShaper For(const schriften::TrueTypeFont::Zeiger& font);
    std::vector<std::int32_t> ShapeTracked(std::span<const std::int32_t> codepoints, std::vector<std::int32_t>* cluster) const;
    GposEngine* Gpos() const { return gpos_; }
    static const std::vector<std::string>& GsubFeatures();
};

}  // namespace orvane::ui
