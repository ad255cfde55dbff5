#pragma once

// A font's character map: code point -> glyph id, kept as sorted runs.
//
// A cmap subtable describes its mapping in ranges (a format 12 group maps up to a million code
// points to consecutive glyphs), so the map keeps them as ranges: each run maps Erster..Letzter
// to Glyph, Glyph + 1, ... A lookup is a binary search over the runs. The runs are disjoint,
// sorted and maximal (two runs that could be one are one), so two maps are equal exactly when
// their runs are.
//
// The map is built by `Bauer` in the order the subtable visits its code points; a code point set
// twice keeps the glyph it was set to last.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvane::schriften {

class Zeichenzuordnung {
public:
    struct Bereich {
        std::int32_t Erster = 0;
        std::int32_t Letzter = 0;
        std::int32_t Glyph = 0;  // the glyph of Erster; Letzter maps to Glyph + (Letzter - Erster)
        bool operator==(const Bereich&) const = default;
    };

    class Bauer {
    public:
        void Setze(std::int32_t codePoint, std::int32_t glyph) { SetzeBereich(codePoint, codePoint, glyph); }
        // Maps erster..letzter (inclusive) to glyph, glyph + 1, ...; an empty range is ignored.
        void SetzeBereich(std::int64_t erster, std::int64_t letzter, std::int64_t glyph);
        Zeichenzuordnung Fertig() &&;

    private:
        std::vector<Bereich> stuecke_;
        bool geordnet_ = true;
    };

    // The glyph of the code point; none when it is not mapped (glyph 0 may be mapped).
    std::optional<std::int32_t> Finde(std::int32_t codePoint) const;
    // The number of mapped code points.
    std::int64_t Anzahl() const;
    bool Leer() const { return bereiche_.empty(); }
    std::span<const Bereich> Bereiche() const { return bereiche_; }

    bool operator==(const Zeichenzuordnung&) const = default;

private:
    std::vector<Bereich> bereiche_;
};

}  // namespace orvane::schriften
