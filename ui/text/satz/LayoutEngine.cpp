/*
 * Reads the lookup list and feature map of one OpenType layout table and answers glyph queries
 * against its coverage and class tables. Lade must succeed first, as it fills the lists and makes
 * one empty filter slot per lookup. Indizes turns feature tags into lookup indices, and Betrifft
 * and Kandidat rule out lookups through bit sets that BaueFilter builds on first use. Deckung and
 * Klasse share the order verdicts in geordnet_ and the answer cache in merk_; they may charge the
 * work budget, so Beginne has to come before them.
 */
#include "ui/text/satz/LayoutEngine.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "schriften/OpenTypeLayout.h"

namespace orvane::ui {

using schriften::OpenTypeLayout;

// After false the members may hold half-read lists, so HasAny is no substitute for the result.
// Offsets are relative: the lists to the table start, lookups to the lookup list, features to the
// feature list.
bool LayoutEngine::Lade(const schriften::TrueTypeFont::Zeiger& font, const char* tag, std::int32_t extension) {
    const auto it = font->Tables.find(tag);
    if (it == font->Tables.end() || it->second.Offset < 0) return false;
    font_ = font;
    const auto r = font->Leser();
    const std::int64_t t = it->second.Offset;
    try {
        const std::int64_t features = t + r.U16(t + 6), liste = t + r.U16(t + 8);
        const std::int32_t anzahl = r.U16(liste);
        std::int64_t subtabellen = 0;
        for (std::int32_t i = 0; i < anzahl; ++i) {
            const std::int64_t l = liste + r.U16(liste + 2 + 2 * i);
            subtabellen += r.U16(l + 4);
            if (subtabellen > MaxEintraege) return false;
            auto kopf = OpenTypeLayout::ReadLookup(r, l, extension);
            lookups_.push_back({kopf.Type, std::make_shared<const std::vector<std::int32_t>>(std::move(kopf.SubOffsets))});
        }
        const std::int32_t n = r.U16(features);
        std::int64_t indizes = 0;
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int64_t satz = features + 2 + 6 * i;
            const std::string name = OpenTypeLayout::Tag(r, satz);
            const std::int64_t f = features + r.U16(satz + 4);
            const std::int32_t k = r.U16(f + 2);
            indizes += k;
            if (indizes > MaxEintraege) return false;
            std::vector<std::int32_t> eigene;
            for (std::int32_t j = 0; j < k; ++j) eigene.push_back(r.U16(f + 4 + 2 * j));
            auto [stelle, neu] = features_.try_emplace(Schluessel(name), eigene);
            // One tag may be listed for several scripts or languages. Their lookups merge into one
            // ascending list without repeats: {3, 7} and {3, 5} become {3, 5, 7}.
            if (!neu) {
                auto& alt = stelle->second;
                alt.insert(alt.end(), eigene.begin(), eigene.end());
                std::sort(alt.begin(), alt.end());
                alt.erase(std::unique(alt.begin(), alt.end()), alt.end());
            }
        }
    } catch (const plattform::Fehler&) {
        return false;
    }
    filter_.resize(lookups_.size());
    return HasAny();
}

// Must precede Verbrauche and NimmVersuch, which dereference budget_ unchecked. A budget of its
// own is made anew per call, so one call's spending does not shorten the next.
bool LayoutEngine::Beginne(std::size_t glyphen) {
    budget_ = Formungsbudget::Offen();
    if (budget_ == nullptr) budget_ = &eigenes_.emplace(glyphen);
    return !budget_->Erschoepft();
}

void LayoutEngine::Verbrauche(std::int64_t n) {
    // Raised inside a subtable, which then does not apply; the lookup loops stop on the spent budget.
    if (!budget_->Suche(n)) throw plattform::UngueltigeDaten("OpenType: Arbeitsgrenze erreicht.");
}

namespace {

// Entries of `n` records of `schritt` bytes from `ab`: `start` and `ende` of record i.
struct Bereiche {
    // Read without bounds checks, so callers run Pruefe over all n records first.
    const std::uint8_t* b;
    std::int64_t schritt;
    std::int32_t Start(std::int32_t i) const { return (b[i * schritt] << 8) | b[i * schritt + 1]; }
    std::int32_t Ende(std::int32_t i, bool einzeln) const {
        return einzeln ? Start(i) : (b[i * schritt + 2] << 8) | b[i * schritt + 3];
    }
};

// Touching ranges count as disorder too: 5-9 and 9-12 fail, since halving could land on either
// while a linear search takes the first.
bool Aufsteigend(const Bereiche& z, std::int32_t n, bool einzeln) {
    for (std::int32_t i = 0; i < n; ++i) {
        if (z.Ende(i, einzeln) < z.Start(i)) return false;
        if (i + 1 < n && z.Start(i + 1) <= z.Ende(i, einzeln)) return false;
    }
    return true;
}

// The record holding the glyph in ascending, disjoint records, or -1.
std::int32_t Halbiere(const Bereiche& z, std::int32_t n, bool einzeln, std::int32_t glyph) {
    std::int32_t lo = 0, hi = n - 1;
    while (lo <= hi) {
        const std::int32_t mitte = lo + (hi - lo) / 2;
        if (glyph < z.Start(mitte)) hi = mitte - 1;
        else if (glyph > z.Ende(mitte, einzeln)) lo = mitte + 1;
        else return mitte;
    }
    return -1;
}

}  // namespace

// Null means the query is not cached. The key packs table offset, kind bit and glyph, so a glyph
// above 0xFFFF would run into the kind bit: offset 100, class, glyph 5 gives 13107200 + 65536 + 5
// = 13172741. Keys are never negative and so never equal the -1 of an unused cell.
LayoutEngine::Merkzelle* LayoutEngine::Merkplatz(std::int64_t p, bool klasse, std::int32_t glyph, std::int64_t& schluessel) {
    if (glyph < 0 || glyph > 0xFFFF || p < 0 || p > 0x7FFFFFFF) return nullptr;
    if (merk_.empty()) merk_.resize(kMerkzellen);
    schluessel = (p << 17) | (klasse ? 0x10000 : 0) | glyph;
    const auto h = static_cast<std::uint64_t>(schluessel) * 0x9E3779B97F4A7C15ull;
    // The top ten bits give 0 to 1023. A colliding key replaces the older one, and the full key in
    // the cell tells them apart.
    return &merk_[static_cast<std::size_t>(h >> 54) % kMerkzellen];
}

template <class Rechne>
std::int32_t LayoutEngine::Gemerkt(std::int64_t p, bool klasse, std::int32_t glyph, Rechne&& rechne) {
    std::int64_t schluessel = 0;
    Merkzelle* platz = Merkplatz(p, klasse, glyph, schluessel);
    if (platz != nullptr && platz->Schluessel == schluessel) return platz->Wert;
    const std::int32_t wert = rechne();
    // The verdict is looked up only now because rechne may have just recorded it. Answers from a
    // charged linear search are not kept, since a later hit would skip the charge.
    if (platz != nullptr)
        if (const auto it = geordnet_.find(p); it != geordnet_.end() && it->second) *platz = {schluessel, wert};
    return wert;
}

std::int32_t LayoutEngine::Deckung(const plattform::BigEndianLeser& r, std::int64_t p, std::int32_t glyph) {
    return Gemerkt(p, false, glyph, [&] { return DeckungOhneMerken(r, p, glyph); });
}

std::int32_t LayoutEngine::DeckungOhneMerken(const plattform::BigEndianLeser& r, std::int64_t p, std::int32_t glyph) {
    const std::int32_t format = r.U16(p);
    if (format != 1 && format != 2) return -1;
    const std::int32_t n = r.U16(p + 2);
    const bool einzeln = format == 1;
    const std::int64_t schritt = einzeln ? 2 : 6;
    r.Pruefe(p + 4, schritt * n);
    const Bereiche z{r.Daten().data() + p + 4, schritt};
    auto [it, neu] = geordnet_.try_emplace(p, false);
    // Only the first visit to a table pays for the order check. Once pruefung_ is negative, new
    // tables stay marked unordered and take the charged linear search.
    if (neu && (pruefung_ -= n) >= 0) it->second = Aufsteigend(z, n, einzeln);
    if (!it->second) {
        Verbrauche(n);
        return OpenTypeLayout::CoverageIndex(r, p, glyph);
    }
    const std::int32_t i = Halbiere(z, n, einzeln, glyph);
    if (i < 0) return -1;
    if (einzeln) return i;
    const std::uint8_t* b = z.b + i * schritt;
    // A range stores the coverage index of its first glyph: start 10 with index 5 puts glyph 12 at
    // 7.
    return ((b[4] << 8) | b[5]) + glyph - z.Start(i);
}

std::int32_t LayoutEngine::Klasse(const plattform::BigEndianLeser& r, std::int64_t p, std::int32_t glyph) {
    return Gemerkt(p, true, glyph, [&] { return KlasseOhneMerken(r, p, glyph); });
}

std::int32_t LayoutEngine::KlasseOhneMerken(const plattform::BigEndianLeser& r, std::int64_t p, std::int32_t glyph) {
    if (r.U16(p) != 2) return OpenTypeLayout::ClassOf(r, p, glyph);
    const std::int32_t n = r.U16(p + 2);
    r.Pruefe(p + 4, 6 * static_cast<std::int64_t>(n));
    const Bereiche z{r.Daten().data() + p + 4, 6};
    auto [it, neu] = geordnet_.try_emplace(p, false);
    if (neu && (pruefung_ -= n) >= 0) it->second = Aufsteigend(z, n, false);
    if (!it->second) {
        Verbrauche(n);
        return OpenTypeLayout::ClassOf(r, p, glyph);
    }
    const std::int32_t i = Halbiere(z, n, false, glyph);
    // A glyph outside every range has class 0, where Deckung would answer -1.
    if (i < 0) return 0;
    const std::uint8_t* b = z.b + i * 6;
    return (b[4] << 8) | b[5];
}

std::int64_t LayoutEngine::ErsteEingabe(const plattform::BigEndianLeser& r, std::int64_t s) {
    if (r.U16(s) != 3) return s + 2;
    // The backtrack offsets come before the input count. With two of them, the count is at s + 8
    // and the first input offset at s + 10.
    const std::int64_t ein = s + 4 + 2 * static_cast<std::int64_t>(r.U16(s + 2));
    if (r.U16(ein) == 0) return -1;
    return s + r.U16(ein + 2);
}

namespace {

// Sets bits erster..letzter (0 <= erster <= letzter <= 0xFFFF) of a glyph bit set.
void SetzeBits(std::vector<std::uint64_t>& bits, std::int32_t erster, std::int32_t letzter) {
    const auto a = static_cast<std::size_t>(erster), e = static_cast<std::size_t>(letzter);
    const std::uint64_t alle = ~std::uint64_t{0};
    // For 70 to 130, kopf covers bits 6 to 63 of word 1 and fuss bits 0 to 2 of word 2. Both
    // shifts stay within 0 to 63, as a shift by 64 would be undefined.
    const std::uint64_t kopf = alle << (a & 63), fuss = alle >> (63 - (e & 63));
    if (a >> 6 == e >> 6) {
        bits[a >> 6] |= kopf & fuss;
        return;
    }
    bits[a >> 6] |= kopf;
    for (std::size_t w = (a >> 6) + 1; w < e >> 6; ++w) bits[w] = alle;
    bits[e >> 6] |= fuss;
}

}  // namespace

// Every path must leave the filter non-empty, or the closing call to Kandidat would come straight
// back here.
bool LayoutEngine::BaueFilter(const plattform::BigEndianLeser& r, std::int32_t lookup, std::int32_t glyph) {
    // Glyphs expanded into filters per engine; past it a lookup is tried at every glyph.
    constexpr std::int64_t kGrenze = 1 << 22;
    // Filters of 8 KB each: a font with thousands of lookups gets them for the first 1,024 only.
    constexpr std::int32_t kFilterGrenze = 1024;
    auto& bits = filter_[static_cast<std::size_t>(lookup)];
    if (++filterAnzahl_ > kFilterGrenze) {
        bits.assign(1, 0);  // one word: every glyph passes
        return true;
    }
    {
        bits.assign(65536 / 64 + 1, 0);
        bits.back() = 1;  // built
        const Lookup& l = lookups_[static_cast<std::size_t>(lookup)];
        for (std::int32_t sub : *l.SubOffsets) {
            try {
                const std::int64_t c = ErsteDeckung(r, l.Type, sub);
                if (c < 0) continue;
                // Ranges are set a word at a time: a coverage of a few ranges may span every glyph.
                const auto laeufe = OpenTypeLayout::CoverageLaeufe(r, c);
                for (const auto& l : laeufe) filterGlyphen_ += std::int64_t{l.Letzter} - l.Erster + 1;
                // The count runs across all lookups, so once past the limit, later filters with a
                // readable coverage pass every glyph too. Passing too many only costs time;
                // dropping one would lose a lookup that applies.
                if (filterGlyphen_ > kGrenze) {
                    std::fill(bits.begin(), bits.end() - 1, ~std::uint64_t{0});
                    break;
                }
                for (const auto& l : laeufe) SetzeBits(bits, l.Erster, l.Letzter);
            } catch (const plattform::Fehler&) {
                // A subtable whose coverage cannot be read never applies.
            }
        }
    }
    return Kandidat(r, lookup, glyph);
}

std::uint32_t LayoutEngine::Schluessel(const std::string& tag) {
    std::uint32_t k = 0;
    for (std::size_t i = 0; i < 4; ++i) k = (k << 8) | (i < tag.size() ? static_cast<std::uint8_t>(tag[i]) : 0x20u);
    // Tags longer than four characters never match a table's.
    return tag.size() > 4 ? 0 : k;
}

std::span<const std::int32_t> LayoutEngine::Indizes(std::span<const std::string> features, std::vector<std::int32_t>& puffer) {
    if (features.size() == 1) {
        const auto it = features_.find(Schluessel(features[0]));
        if (it == features_.end()) return {};
        return it->second;
    }
    std::vector<std::uint32_t> schluessel;
    schluessel.reserve(features.size());
    for (const auto& tag : features) schluessel.push_back(Schluessel(tag));
    if (const auto it = mengen_.find(schluessel); it != mengen_.end()) return it->second;
    // Spans into mengen_ stay valid when more sets are added, since map nodes do not move; a span
    // into puffer lasts only until the caller changes it.
    std::vector<std::int32_t>& aus = mengen_.size() < kGemerkteMengen ? mengen_[std::move(schluessel)] : puffer;
    aus.clear();
    for (const auto& tag : features)
        if (auto it = features_.find(Schluessel(tag)); it != features_.end()) aus.insert(aus.end(), it->second.begin(), it->second.end());
    std::sort(aus.begin(), aus.end());
    aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
    return aus;
}

bool LayoutEngine::Betrifft(const plattform::BigEndianLeser& r, std::span<const std::int32_t> lookups,
                            std::span<const std::int32_t> glyphen) {
    for (std::int32_t l : lookups) {
        // A feature may name a lookup the font does not have, and Kandidat does not check the
        // index.
        if (l < 0 || static_cast<std::size_t>(l) >= lookups_.size()) continue;
        for (std::int32_t g : glyphen)
            if (Kandidat(r, l, g)) return true;
    }
    return false;
}

}  // namespace orvane::ui
