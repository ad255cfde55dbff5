#pragma once

// The editable view of a standalone TrueType font's glyphs for instancing: each glyph decoded
// with its horizontal metrics, and the font rebuilt from new glyphs and metrics without its
// variation tables. Reads are checked against the font's bytes only and throw the reader's
// message.

#include <cstdint>
#include <utility>
#include <vector>

#include "plattform/BigEndianLeser.h"
#include "schriften/MutableGlyph.h"
#include "schriften/TrueTypeFont.h"

namespace orvane::schriften {

class GlyfReader {
public:
    GlyfReader(const TrueTypeFont& font, const char* meldung);

    std::int32_t AdvanceWidth(std::int32_t glyph) const;
    std::int32_t LeftSideBearing(std::int32_t glyph) const;
    std::pair<std::int64_t, std::int64_t> GlyphRange(std::int32_t glyph) const;
    MutableGlyph Read(std::int32_t glyph) const;
    // The new font: glyf, loca and hmtx replaced, fvar, gvar, avar, HVAR, MVAR, STAT and cvar
    // dropped, every other table copied (head's loca format and hhea's metric count set).
    std::vector<std::uint8_t> Rebuild(const std::vector<std::vector<std::uint8_t>>& glyphen,
                                      const std::vector<std::int32_t>& advances,
                                      const std::vector<std::int32_t>& leftSideBearings) const;

    std::int32_t GlyphCount() const { return glyphCount_; }
    const plattform::BigEndianLeser& Leser() const { return leser_; }

private:
    const char* meldung_;
    plattform::BigEndianLeser leser_;
    std::int64_t glyf_ = -1, loca_ = -1, hmtx_ = -1;
    std::int32_t numberOfHMetrics_ = 0;
    std::int32_t glyphCount_ = 0;
    bool longLoca_ = false;
};

}  // namespace orvane::schriften
