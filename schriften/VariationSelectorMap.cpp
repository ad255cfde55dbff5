/*
 * Reads a font's variation sequences into sorted lists and answers lookups from them by binary
 * search. Build locates the subtable, reads each selector's ranges and mappings, then sorts the
 * lists and the selectors, an order Glyph depends on. A read error ends the reading, not the
 * build: what was read is still sorted, and selectors without entries are dropped.
 */
#include "schriften/VariationSelectorMap.h"

#include <algorithm>

#include "plattform/Fehler.h"

namespace orvane::schriften {

namespace {

// The start of the format 14 subtable, or -1.
std::int64_t Unterlage(const TrueTypeFont& font, const plattform::BigEndianLeser& r) {
    const auto it = font.Tables.find("cmap");
    if (it == font.Tables.end() || it->second.Offset <= 0) return -1;
    const std::int64_t cmap = it->second.Offset;
    const std::int64_t anzahl = r.U16(cmap + 2);
    for (std::int64_t i = 0; i < anzahl; ++i) {
        const std::int64_t p = cmap + 4 + 8 * i;
        if (r.U16(p) != 0 || r.U16(p + 2) != 5) continue;
        const std::int64_t s = cmap + r.U32(p + 4);
        // A record with the right ids but another format is passed over and the search goes on.
        if (r.U16(s) == 14) return s;
    }
    return -1;
}

// A count of `groesse`-byte entries at `p`, never more than the data can hold.
std::int64_t Anzahl(const plattform::BigEndianLeser& r, std::int64_t p, std::int64_t groesse) {
    const std::int64_t n = r.U32(p);
    const std::int64_t rest = static_cast<std::int64_t>(r.Laenge()) - (p + 4);
    // Bounds the callers' loops, since a stored count can reach 2^32 - 1. With 11 bytes left and
    // 5-byte entries only 2 fit, so a count of 3 throws.
    if (n > rest / groesse) throw plattform::UngueltigeDaten("sfnt: cmap Format 14 zu kurz.");
    return n;
}

}  // namespace

void VariationSelectorMap::LiesStandard(const plattform::BigEndianLeser& r, std::int64_t p, Selektor& s) {
    const std::int64_t n = Anzahl(r, p, 4);
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t q = p + 4 + 4 * i;
        const auto start = static_cast<std::int32_t>(r.U24(q));
        // The stored count leaves out the start itself: 0x4E00 with 3 becomes 0x4E00..0x4E03, and
        // a count of 0 is a single base.
        s.Standard.emplace_back(start, start + r.U8(q + 3));
    }
}

void VariationSelectorMap::LiesEigene(const plattform::BigEndianLeser& r, std::int64_t p, std::int32_t glyphCount, Selektor& s) {
    const std::int64_t n = Anzahl(r, p, 5);
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t q = p + 4 + 5 * i;
        const std::int32_t glyph = r.U16(q + 3);
        // A mapping to a glyph id the font does not have is dropped; Glyph may still find its base
        // in a default range.
        if (glyph < glyphCount) s.Eigene.emplace_back(static_cast<std::int32_t>(r.U24(q)), glyph);
    }
}

std::shared_ptr<const VariationSelectorMap> VariationSelectorMap::Build(const TrueTypeFont& font) {
    auto karte = std::make_shared<VariationSelectorMap>();
    const auto r = font.Leser();
    try {
        const std::int64_t s = Unterlage(font, r);
        if (s < 0) return nullptr;
        const std::int64_t n = Anzahl(r, s + 6, 11);
        for (std::int64_t i = 0; i < n; ++i) {
            const std::int64_t p = s + 10 + 11 * i;
            Selektor sel;
            sel.Wert = static_cast<std::int32_t>(r.U24(p));
            const std::int64_t standard = r.U32(p + 3), eigene = r.U32(p + 7);
            // Pushed first, so that a damaged list keeps the entries read before the damage.
            karte->selektoren_.push_back(std::move(sel));
            auto& ziel = karte->selektoren_.back();
            if (standard != 0) LiesStandard(r, s + standard, ziel);
            if (eigene != 0) LiesEigene(r, s + eigene, font.GlyphCount, ziel);
        }
    } catch (const plattform::Fehler&) {
        // Keep what was read.
    }
    auto& sel = karte->selektoren_;
    for (auto& s : sel) {
        // Ranges with the same start end up ordered by their end, so the longest comes last, where
        // Glyph looks.
        std::ranges::sort(s.Standard);
        // Stable, so that of two mappings for one base the first in the file stays in front, and
        // lower_bound finds that one.
        std::ranges::stable_sort(s.Eigene, {}, &std::pair<std::int32_t, std::int32_t>::first);
    }
    std::ranges::stable_sort(sel, {}, &Selektor::Wert);
    std::erase_if(sel, [](const Selektor& s) { return s.Standard.empty() && s.Eigene.empty(); });
    if (sel.empty()) return nullptr;
    return karte;
}

// The font has to be the one the map was built from, as default sequences are resolved through its
// character map at each call.
std::int32_t VariationSelectorMap::Glyph(std::int32_t base, std::int32_t selector, const TrueTypeFont& font) const {
    const auto s = std::ranges::lower_bound(selektoren_, selector, {}, &Selektor::Wert);
    if (s == selektoren_.end() || s->Wert != selector) return -1;
    const auto e = std::ranges::lower_bound(s->Eigene, base, {}, &std::pair<std::int32_t, std::int32_t>::first);
    // A mapping of its own wins over a default range that also covers the base.
    if (e != s->Eigene.end() && e->first == base) return e->second;
    // The last range starting at or below the base.
    const auto b = std::ranges::upper_bound(s->Standard, base, {}, &std::pair<std::int32_t, std::int32_t>::first);
    // With the range 0x4E00..0x4E03, base 0x4E02 gets its nominal glyph, while 0x4E04 lies past
    // the end and gives -1.
    if (b != s->Standard.begin() && base <= std::prev(b)->second) return font.GidForCodepoint(base);
    return -1;
}

}  // namespace orvane::schriften
