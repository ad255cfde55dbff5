#pragma once

// Applies the positioning lookups of a font's GPOS table (OpenType, GPOS chapter) for a set of
// features to shaped glyphs in logical order. The subset: single adjustment (1), pair adjustment
// (2, formats 1 and 2: the first value record to the glyph at p, the second to the glyph after
// it), mark-to-base (4), mark-to-mark (6) and chaining context (8, format 3), extension lookups
// (9) resolved. Of a value record XPlacement, YPlacement and XAdvance are applied. Marks are the
// glyphs of GDEF class 3; lookup flags are not read.
//
// Reads the font's bytes in place and holds the font for the length of a call; per-call state
// (right-to-left flag, depth, operation count) makes it one thread's.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/text/satz/LayoutEngine.h"
#include "ui/text/satz/ShapedGlyph.h"

namespace orvane::ui {

class GposEngine : public LayoutEngine {
public:
    static std::shared_ptr<GposEngine> Build(const schriften::TrueTypeFont::Zeiger& font);

    // A new array: advances and offsets changed, glyph ids and clusters never.
    std::vector<ShapedGlyph> Apply(std::span<const ShapedGlyph> glyphs, bool rightToLeft,
                                   std::span<const std::string> features);
    // The same on glyphs the caller hands over, without a copy of a long run.
    std::vector<ShapedGlyph> Apply(std::vector<ShapedGlyph>&& glyphs, bool rightToLeft, std::span<const std::string> features);
    bool IsMark(std::int32_t glyph) const;

    static constexpr std::int64_t MaxKlassenGlyphen = 65536;

private:
    using Leser = plattform::BigEndianLeser;
    using Glyphen = std::vector<ShapedGlyph>;

    void ApplyLookup(const Leser& r, Glyphen& g, std::span<const std::int32_t> ids, std::int32_t index);
    // The distinct glyph ids of a run of at least kLangerLauf glyphs; empty for shorter ones.
    static std::vector<std::int32_t> Verschiedene(std::span<const std::int32_t> ids);
    static constexpr std::size_t kLangerLauf = 512;
    std::int32_t ApplySubtable(const Leser& r, std::int32_t type, std::int64_t s, Glyphen& g, std::size_t p);
    std::int32_t ApplySingle(const Leser& r, std::int64_t s, Glyphen& g, std::size_t p);
    std::int32_t ApplyPair(const Leser& r, std::int64_t s, Glyphen& g, std::size_t p);
    std::int32_t ApplyMarkToBase(const Leser& r, std::int64_t s, Glyphen& g, std::size_t p);
    std::int32_t ApplyMarkToMark(const Leser& r, std::int64_t s, Glyphen& g, std::size_t p);
    std::int32_t ApplyChainContext(const Leser& r, std::int64_t s, Glyphen& g, std::size_t p);
    void ApplyNestedRecords(const Leser& r, std::int64_t records, std::int32_t count, Glyphen& g, std::size_t p);
    static void ApplyValueRecord(const Leser& r, std::int64_t at, std::uint32_t format, ShapedGlyph& glyph);
    static std::int64_t ValueRecordSize(std::uint32_t format);
    void ReadGdefClasses(const schriften::TrueTypeFont& font);

    std::int64_t ErsteDeckung(const Leser& r, std::int32_t type, std::int64_t s) const override;

    bool rtl_ = false;
    std::vector<std::uint8_t> marks_;  // by glyph id: GDEF class 3
};

}  // namespace orvane::ui
