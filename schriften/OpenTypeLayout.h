#pragma once

// Shared reads of the layout tables GSUB and GPOS, in their common table formats: feature
// lists chosen by tag alone (the ScriptList is never consulted), lookup lists, coverage and
// class definition tables. Every read goes through the font's checked reader, so damage raises
// `UngueltigeDaten` and the caller decides where reading stops. Expansions are capped at 65,536 glyphs: glyph ids are 16 bits, so a longer expansion can
// only come from overlapping or repeated ranges of a hostile font.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "plattform/BigEndianLeser.h"

namespace orvane::schriften {

class OpenTypeLayout {
public:
    static constexpr std::size_t MaxGlyphen = 65536;

    // The four tag bytes as ASCII, a byte of 0x80 or above as "?".
    static std::string Tag(const plattform::BigEndianLeser& r, std::int64_t p);

    // Lookup indices of every feature record whose tag `passt`, each once in the order of first
    // appearance (records in table order, indices in feature order). `tabelle` is the start of
    // the GSUB or GPOS header.
    static std::vector<std::int32_t> FeatureLookups(const plattform::BigEndianLeser& r, std::int64_t tabelle,
                                                    const std::function<bool(const std::string&)>& passt);

    // The covered glyphs in coverage order: format 1 as listed, format 2 every glyph of every
    // range (startCoverageIndex not read); other formats nothing.
    static std::vector<std::int32_t> CoverageListe(const plattform::BigEndianLeser& r, std::int64_t p);
    // The same glyphs as runs of consecutive ids (first, last), for readers that need the set, not
    // every id: a format 2 range stays one run.
    struct Lauf {
        std::int32_t Erster = 0, Letzter = 0;
    };
    static std::vector<Lauf> CoverageLaeufe(const plattform::BigEndianLeser& r, std::int64_t p);

    // Coverage index searched from the start (format 1 first equal entry, format 2 first range
    // holding the glyph); -1 when not covered or of another format.
    static std::int32_t CoverageIndex(const plattform::BigEndianLeser& r, std::int64_t p, std::int32_t glyph);

    // Class of a glyph: format 1 start/count/values, format 2 first range holding it; else 0.
    static std::int32_t ClassOf(const plattform::BigEndianLeser& r, std::int64_t p, std::int32_t glyph);

    // A class definition expanded into a table indexed by glyph id, later records winning; glyphs
    // past its end and glyphs without a class hold 0. A flat table, because a single format 2
    // range may name every glyph id there is.
    static std::vector<std::uint16_t> ClassMap(const plattform::BigEndianLeser& r, std::int64_t p);

    // Lookup table at `lookup`: its type and its subtables' absolute offsets; for the extension
    // type `extension` the subtables are resolved and the type becomes the wrapped one (the last
    // subtable's type wins).
    struct LookupKopf {
        std::int32_t Type = 0;
        std::vector<std::int32_t> SubOffsets;
    };
    static LookupKopf ReadLookup(const plattform::BigEndianLeser& r, std::int64_t lookup, std::int32_t extension);

    // Absolute offset of lookup `index` of the LookupList at `liste`, or -1 when out of range.
    static std::int64_t LookupOffset(const plattform::BigEndianLeser& r, std::int64_t liste, std::int32_t index);
};

}  // namespace orvane::schriften
