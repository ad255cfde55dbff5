#pragma once

// Tamil, Bengali, Malayalam, Telugu, Kannada, Khmer and Myanmar runs in the shared syllable
// model: split vowel signs decomposed from a fixed table first, a reph for Bengali only (RA
// U+09B0, VIRAMA U+09CD), the 17 GSUB features, then GPOS positioning.

#include <cstdint>
#include <span>
#include <vector>

#include "ui/text/satz/SilbenShaper.h"

namespace orvane::ui {

enum class BrahmicScript : std::uint8_t { Tamil = 0, Bengali = 1, Malayalam = 2, Telugu = 3, Kannada = 4, Khmer = 5, Myanmar = 6 };

class BrahmicShaper : public SilbenShaper {
public:
    static BrahmicShaper For(BrahmicScript script, const schriften::TrueTypeFont::Zeiger& font);
    std::vector<std::int32_t> ShapeTracked(std::span<const std::int32_t> codepoints, std::vector<std::int32_t>* cluster) const;
    std::vector<ShapedGlyph> ShapePositionedTracked(std::span<const std::int32_t> codepoints,
                                                    std::vector<std::int32_t>* cluster) const;
    // The parts of a split vowel sign of the script, empty when it is none.
    std::span<const std::int32_t> Decomposition(std::int32_t codepoint) const;
    static const std::vector<std::string>& GsubFeatures();

    static constexpr std::int32_t Ra = 0x09B0;
    static constexpr std::int32_t Virama = 0x09CD;

private:
    BrahmicScript script_ = BrahmicScript::Tamil;
};

}  // namespace orvane::ui
