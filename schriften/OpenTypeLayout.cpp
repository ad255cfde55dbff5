/*
 * Reads the building blocks of OpenType layout tables: feature lists, coverage tables, class
 * definitions and lookup headers. The functions take a reader and an absolute offset and keep
 * nothing between calls. LookupOffset finds the lookup that ReadLookup then opens. Coverage and
 * classes come in two forms, a query for one glyph and an expansion of the whole table, and the
 * expansions of ranges are capped by MaxGlyphen.
 */
#include "schriften/OpenTypeLayout.h"

#include <algorithm>
#include <unordered_set>

namespace orvane::schriften {

using plattform::BigEndianLeser;

// The result has four characters in any case; bytes outside ASCII show as '?'.
std::string OpenTypeLayout::Tag(const BigEndianLeser& r, std::int64_t p) {
    const auto b = r.Bytes(p, 4);
    std::string tag(4, '?');
    for (std::size_t k = 0; k < 4; ++k)
        if (b[k] < 0x80) tag[k] = static_cast<char>(b[k]);
    return tag;
}

// Collects the lookups of all features whose tag passes passt, in order of first appearance.
// Features with lookups 3, 1 and 1, 4 give 3, 1, 4.
std::vector<std::int32_t> OpenTypeLayout::FeatureLookups(const BigEndianLeser& r, std::int64_t tabelle,
                                                         const std::function<bool(const std::string&)>& passt) {
    const std::int64_t liste = tabelle + r.U16(tabelle + 6);
    const std::int32_t anzahl = r.U16(liste);
    std::vector<std::int32_t> aus;
    std::unordered_set<std::int32_t> gesehen;
    for (std::int32_t i = 0; i < anzahl; ++i) {
        // A feature record is a 4-byte tag and a 2-byte offset that counts from the start of the
        // list.
        const std::int64_t satz = liste + 2 + 6 * i;
        if (!passt(Tag(r, satz))) continue;
        const std::int64_t f = liste + r.U16(satz + 4);
        const std::int32_t n = r.U16(f + 2);
        for (std::int32_t k = 0; k < n; ++k) {
            const std::int32_t index = r.U16(f + 4 + 2 * k);
            if (gesehen.insert(index).second) aus.push_back(index);
        }
    }
    return aus;
}

// Returns the covered glyphs as runs with inclusive ends; an unknown format gives none.
std::vector<OpenTypeLayout::Lauf> OpenTypeLayout::CoverageLaeufe(const BigEndianLeser& r, std::int64_t p) {
    std::vector<Lauf> aus;
    const std::int32_t format = r.U16(p);
    const std::int32_t n = r.U16(p + 2);
    if (format == 1) {
        r.Pruefe(p + 4, 2 * static_cast<std::int64_t>(n));
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t g = r.U16(p + 4 + 2 * i);
            // Neighbouring glyphs extend the last run: 5, 6, 7, 10 become 5 to 7 and 10 to 10.
            if (!aus.empty() && aus.back().Letzter + 1 == g) ++aus.back().Letzter;
            else aus.push_back({g, g});
        }
    } else if (format == 2) {
        // Ranges are read in order until the expansion holds MaxGlyphen glyphs.
        std::size_t anzahl = 0;
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t start = r.U16(p + 4 + 6 * i), ende = r.U16(p + 6 + 6 * i);
            if (ende < start) continue;
            if (anzahl >= MaxGlyphen) return aus;
            // Shortens the run that would cross the limit: with room for 10 more glyphs, a range
            // of 25 contributes its first 10 and the reading ends.
            const std::size_t laenge = std::min<std::size_t>(static_cast<std::size_t>(ende - start) + 1, MaxGlyphen - anzahl);
            aus.push_back({start, start + static_cast<std::int32_t>(laenge) - 1});
            anzahl += laenge;
            if (anzahl == MaxGlyphen && static_cast<std::size_t>(ende - start) + 1 > laenge) return aus;
        }
    }
    return aus;
}

std::vector<std::int32_t> OpenTypeLayout::CoverageListe(const BigEndianLeser& r, std::int64_t p) {
    std::vector<std::int32_t> aus;
    for (const Lauf& l : CoverageLaeufe(r, p))
        for (std::int32_t g = l.Erster; g <= l.Letzter; ++g) aus.push_back(g);
    return aus;
}

// Searches linearly, so the entries need not be sorted. Returns -1 for a glyph that is not
// covered.
std::int32_t OpenTypeLayout::CoverageIndex(const BigEndianLeser& r, std::int64_t p, std::int32_t glyph) {
    const std::int32_t format = r.U16(p);
    const std::int32_t n = r.U16(p + 2);
    if (format == 1) {
        // One check for the whole array permits the unchecked pointer reads in the loop.
        r.Pruefe(p + 4, 2 * static_cast<std::int64_t>(n));
        const std::uint8_t* b = r.Daten().data() + p + 4;
        for (std::int32_t i = 0; i < n; ++i)
            if (((b[2 * i] << 8) | b[2 * i + 1]) == glyph) return i;
    } else if (format == 2) {
        r.Pruefe(p + 4, 6 * static_cast<std::int64_t>(n));
        const std::uint8_t* b = r.Daten().data() + p + 4;
        for (std::int32_t i = 0; i < n; ++i, b += 6) {
            const std::int32_t start = (b[0] << 8) | b[1], ende = (b[2] << 8) | b[3];
            // A range stores the index of its first glyph: for 20 to 30 with index 5, glyph 23 has
            // index 8.
            if (start <= glyph && glyph <= ende) return ((b[4] << 8) | b[5]) + glyph - start;
        }
    }
    return -1;
}

// Glyphs the table does not list belong to class 0, and so do all glyphs under an unknown format.
std::int32_t OpenTypeLayout::ClassOf(const BigEndianLeser& r, std::int64_t p, std::int32_t glyph) {
    const std::int32_t format = r.U16(p);
    if (format == 1) {
        const std::int32_t start = r.U16(p + 2), n = r.U16(p + 4);
        if (glyph >= start && glyph < start + n) return r.U16(p + 6 + 2 * (glyph - start));
    } else if (format == 2) {
        const std::int32_t n = r.U16(p + 2);
        r.Pruefe(p + 4, 6 * static_cast<std::int64_t>(n));
        const std::uint8_t* b = r.Daten().data() + p + 4;
        for (std::int32_t i = 0; i < n; ++i, b += 6) {
            const std::int32_t start = (b[0] << 8) | b[1], ende = (b[2] << 8) | b[3];
            if (start <= glyph && glyph <= ende) return (b[4] << 8) | b[5];
        }
    }
    return 0;
}

// Returns the classes indexed by glyph. The vector reaches only as far as needed, so callers must
// treat glyphs past its end as class 0.
std::vector<std::uint16_t> OpenTypeLayout::ClassMap(const BigEndianLeser& r, std::int64_t p) {
    std::vector<std::uint16_t> aus;
    const std::int32_t format = r.U16(p);
    if (format == 1) {
        const std::int32_t start = r.U16(p + 2), n = r.U16(p + 4);
        for (std::int32_t i = 0; i < n; ++i) {
            const std::uint16_t k = r.U16(p + 6 + 2 * i);
            if (k == 0) continue;
            const auto g = static_cast<std::size_t>(start + i);
            if (g >= aus.size()) aus.resize(static_cast<std::size_t>(start + n));
            aus[g] = k;
        }
    } else if (format == 2) {
        const std::int32_t n = r.U16(p + 2);
        std::size_t besucht = 0;
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t start = r.U16(p + 4 + 6 * i), ende = r.U16(p + 6 + 6 * i);
            const std::uint16_t k = r.U16(p + 8 + 6 * i);
            for (std::int32_t g = start; g <= ende; ++g) {
                // Counts visited glyphs rather than distinct ones, so many overlapping ranges
                // cannot prolong the loop beyond the limit.
                if (++besucht > MaxGlyphen) return aus;
                if (static_cast<std::size_t>(g) >= aus.size()) {
                    // Class 0 past the end is already implied and needs no storage.
                    if (k == 0) continue;
                    aus.resize(static_cast<std::size_t>(ende) + 1);
                }
                aus[static_cast<std::size_t>(g)] = k;
            }
        }
    }
    return aus;
}

OpenTypeLayout::LookupKopf OpenTypeLayout::ReadLookup(const BigEndianLeser& r, std::int64_t lookup,
                                                      std::int32_t extension) {
    LookupKopf kopf;
    kopf.Type = r.U16(lookup);
    const std::int32_t n = r.U16(lookup + 4);
    std::int32_t typ = kopf.Type;
    for (std::int32_t i = 0; i < n; ++i) {
        std::int64_t s = lookup + r.U16(lookup + 6 + 2 * i);
        // An extension subtable only holds the real type and a 32-bit offset relative to itself.
        // kopf.Type keeps the outer type until the loop ends, so that this test holds for the
        // subtables that follow.
        if (kopf.Type == extension) {
            typ = r.U16(s + 2);
            s += r.U32(s + 4);
        }
        kopf.SubOffsets.push_back(static_cast<std::int32_t>(s));
    }
    kopf.Type = typ;
    return kopf;
}

// Returns -1 for an index outside the list, which callers must test before they use the offset.
std::int64_t OpenTypeLayout::LookupOffset(const BigEndianLeser& r, std::int64_t liste, std::int32_t index) {
    if (index < 0 || index >= r.U16(liste)) return -1;
    return liste + r.U16(liste + 2 + 2 * static_cast<std::int64_t>(index));
}

}  // namespace orvane::schriften
