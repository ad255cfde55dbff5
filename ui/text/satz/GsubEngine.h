#pragma once

// Applies the glyph substitutions of a font's GSUB table (OpenType, GSUB chapter) for a set of
// features and keeps, per output glyph, the index of the code point it came from. The subset:
// single (1), multiple (2), ligature (4) and chaining context (6, formats 1-3) substitutions,
// extension lookups (7) resolved; alternate, context and reverse chaining lookups leave the
// glyphs alone. Lookup flags are not read, so nothing is skipped over when matching.
//
// The engine reads the font's bytes in place and holds the font for the length of a call. It
// keeps per-call state (tracked clusters, depth, operation count): one thread at a time.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ui/text/satz/LayoutEngine.h"

namespace orvane::ui {

class GsubEngine : public LayoutEngine {
public:
    // Null when the font has no usable GSUB table.
    static std::shared_ptr<GsubEngine> Build(const schriften::TrueTypeFont::Zeiger& font);

    // `cluster` (one entry per glyph, or null) is changed in place to one entry per output glyph.
    std::vector<std::int32_t> ApplyTracked(std::span<const std::int32_t> glyphs, std::vector<std::int32_t>* cluster,
                                           std::span<const std::string> features);
    // The same on the caller's list, changed in place: no copy when no lookup touches it.
    void ApplyInPlace(std::vector<std::int32_t>& glyphs, std::vector<std::int32_t>* cluster,
                      std::span<const std::string> features);

    static constexpr std::size_t MaxGlyphen = Formungsbudget::HoechstGlyphenGesamt;

private:
    using Leser = plattform::BigEndianLeser;

    void ApplyAll(const Leser& r, std::vector<std::int32_t>& g, std::span<const std::int32_t> indizes);
    void ApplyLookup(const Leser& r, std::vector<std::int32_t>& g, std::int32_t index);
    std::int32_t ApplySubtable(const Leser& r, std::int32_t type, std::int64_t s, std::vector<std::int32_t>& g,
                               std::size_t p);
    std::int32_t ApplySingle(const Leser& r, std::int64_t s, std::vector<std::int32_t>& g, std::size_t p);
    std::int32_t ApplyMultiple(const Leser& r, std::int64_t s, std::vector<std::int32_t>& g, std::size_t p);
    void ApplyMultiples(const Leser& r, std::vector<std::int32_t>& g, std::int32_t index);
    // 1 when the subtable replaces `glyph` in a list of `laenge` glyphs, with the offset of its
    // sequence table and the sequence's length; the glyphs it adds are taken from the budget.
    std::int32_t FindeFolge(const Leser& r, std::int64_t s, std::int32_t glyph, std::size_t laenge, std::int64_t& folge,
                            std::int32_t& n);
    std::int32_t ApplyLigature(const Leser& r, std::int64_t s, std::vector<std::int32_t>& g, std::size_t p);
    void ApplyLigatures(const Leser& r, std::vector<std::int32_t>& g, std::int32_t index);
    // The component count of the ligature that matches at `p` (0: none), and its glyph.
    std::int32_t FindeLigatur(const Leser& r, std::int64_t s, const std::vector<std::int32_t>& g, std::size_t p,
                              std::int32_t& ligatur);
    template <class F>
    static std::int32_t Sicher(F&& f);
    std::int32_t ApplyChainContext(const Leser& r, std::int64_t s, std::vector<std::int32_t>& g, std::size_t p);
    std::int32_t ApplyChainFormat1(const Leser& r, std::int64_t s, std::vector<std::int32_t>& g, std::size_t p);
    std::int32_t ApplyChainFormat2(const Leser& r, std::int64_t s, std::vector<std::int32_t>& g, std::size_t p);
    std::int32_t ApplyChainFormat3(const Leser& r, std::int64_t s, std::vector<std::int32_t>& g, std::size_t p);
    void ApplyNestedRecords(const Leser& r, std::int64_t records, std::int32_t count, std::vector<std::int32_t>& g,
                            std::size_t p);

    std::int64_t ErsteDeckung(const Leser& r, std::int32_t type, std::int64_t s) const override;

    std::vector<std::int32_t>* tracked_ = nullptr;
    std::vector<std::int32_t> indizes_;  // of the current call
};

}  // namespace orvane::ui
