#pragma once

// The Unicode variation sequences of a font: the cmap subtable of format 14 (platform 0,
// encoding 5; OpenType 'cmap', "Format 14: Unicode Variation Sequences"). Per variation
// selector it lists the bases whose default glyph the selector keeps (default UVS ranges) and
// the bases it gives a glyph of their own (non-default UVS mappings). Read once per font; a
// damaged subtable keeps what was read before the damage. Read-only after Build.
//
// Layout (offsets from the subtable's start): format u16 = 14, length u32, record count u32,
// then per record the selector (u24), the default UVS offset (u32) and the non-default UVS
// offset (u32), 0 meaning absent. Default UVS: count u32, then ranges of start (u24) and
// additional count (u8). Non-default UVS: count u32, then mappings of base (u24) and glyph (u16).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "schriften/TrueTypeFont.h"

namespace orvane::schriften {

class VariationSelectorMap {
public:
    // Null when the font has no format 14 subtable or it holds no sequence.
    static std::shared_ptr<const VariationSelectorMap> Build(const TrueTypeFont& font);

    // The glyph of `base` followed by `selector`: the sequence's own glyph, the base's nominal glyph
    // for a default sequence, or -1 when the font does not list the sequence.
    std::int32_t Glyph(std::int32_t base, std::int32_t selector, const TrueTypeFont& font) const;

private:
    struct Selektor {
        std::int32_t Wert = 0;
        // Inclusive ranges of bases, ascending.
        std::vector<std::pair<std::int32_t, std::int32_t>> Standard;
        // Base -> glyph, ascending by base.
        std::vector<std::pair<std::int32_t, std::int32_t>> Eigene;
    };

    static void LiesStandard(const plattform::BigEndianLeser& r, std::int64_t p, Selektor& s);
    static void LiesEigene(const plattform::BigEndianLeser& r, std::int64_t p, std::int32_t glyphCount, Selektor& s);

    std::vector<Selektor> selektoren_;
};

}  // namespace orvane::schriften
