#pragma once

// The simple pair-kerning table of one font: for an ordered glyph pair the horizontal advance
// adjustment in font units. Read from the GPOS pair adjustment lookups of the "kern" feature
// (OpenType GPOS, lookup type 2, formats 1 and 2; every script and language at once, extension
// lookups not followed) and from the horizontal format 0 subtables of the legacy 'kern' table.
// GPOS is read first and its pairs win; within 'kern' the first occurrence wins.
//
// Hostile tables are bounded by the bytes they hold: PairSets may share one offset, so the pairs
// stored never exceed what the GPOS table could hold unshared, and a class pair matrix is sized
// only after its rows are known to lie inside the font.

#include <cstdint>
#include <memory>
#include <ostream>
#include <unordered_map>
#include <vector>

#include "schriften/TrueTypeFont.h"

namespace orvane::schriften {

class GlyphKerning {
public:
    struct ClassPairs {
        // The covered glyphs, sorted, each once.
        std::shared_ptr<const std::vector<std::int32_t>> Coverage;
        // Glyph id -> class, as OpenTypeLayout::ClassMap reads them.
        std::shared_ptr<const std::vector<std::uint16_t>> Class1;
        std::shared_ptr<const std::vector<std::uint16_t>> Class2;
        std::int32_t Class1Count = 0;
        std::int32_t Class2Count = 0;
        // Class1Count rows of Class2Count entries; empty when the records hold no x advance.
        std::shared_ptr<const std::vector<std::int32_t>> Values;

        bool operator==(const ClassPairs&) const = default;
        friend std::ostream& operator<<(std::ostream& aus, const ClassPairs& c);
    };

    // Null when neither table gives an entry; never fails.
    static std::shared_ptr<const GlyphKerning> Build(const TrueTypeFont& font);

    std::int32_t Between(std::int32_t left, std::int32_t right) const;
    bool HasAny() const { return !paare_.empty() || !klassen_.empty(); }

private:
    struct Leser;
    std::unordered_map<std::uint32_t, std::int32_t> paare_;  // (left << 16 | right) -> value
    std::vector<ClassPairs> klassen_;
};

}  // namespace orvane::schriften
