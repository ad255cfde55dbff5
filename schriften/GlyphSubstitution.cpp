/*
 * Reads ligature rules from a font's GSUB table and applies them to a glyph sequence. Build pools
 * the candidates of the selected features under their first glyph and orders them longest first.
 * Apply wraps each input glyph in a run of length 1 and calls Merge until nothing matches, so a
 * ligature can itself become part of a further one. Merge takes the leftmost position with a match
 * and relies on the order set by Build to prefer the longest candidate there.
 */
#include "schriften/GlyphSubstitution.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "schriften/OpenTypeLayout.h"

namespace orvane::schriften {

std::shared_ptr<const GlyphSubstitution> GlyphSubstitution::Build(const TrueTypeFont& font,
                                                                 const std::vector<std::string>& features) {
    const std::vector<std::string> satz = features.empty() ? std::vector<std::string>{"liga"} : features;
    auto g = std::make_shared<GlyphSubstitution>();
    const auto r = font.Leser();
    if (auto it = font.Tables.find("GSUB"); it != font.Tables.end()) {
        try {
            const std::int64_t t = it->second.Offset;
            // Each candidate takes at least 4 bytes of the table unshared.
            std::int64_t budget = std::min<std::int64_t>(it->second.Length, static_cast<std::int64_t>(r.Laenge())) / 4;
            const std::int64_t liste = t + r.U16(t + 8);
            // The budget is captured by reference and runs across all lookups, so sets sharing an
            // offset draw on it again each time they are visited.
            auto ligaturen = [&](std::int64_t s) {
                if (r.U16(s) != 1) return;
                // The coverage position selects the LigatureSet, so the loop stops at the shorter
                // of the two lists.
                const auto abgedeckt = OpenTypeLayout::CoverageListe(r, s + r.U16(s + 2));
                const std::int32_t sets = r.U16(s + 4);
                for (std::int32_t i = 0; i < sets && static_cast<std::size_t>(i) < abgedeckt.size(); ++i) {
                    const std::int64_t set = s + r.U16(s + 6 + 2 * i);
                    const std::int32_t n = r.U16(set);
                    for (std::int32_t j = 0; j < n; ++j) {
                        const std::int64_t lig = set + r.U16(set + 2 + 2 * j);
                        const std::int32_t glyph = r.U16(lig), c = r.U16(lig + 2);
                        // The component count includes the first glyph, which coverage already
                        // names. A count of 0 would make c - 1 negative below, and a count of 1
                        // leaves Rest empty, so that candidate replaces a single glyph.
                        if (c == 0) continue;
                        if (--budget < 0) throw plattform::UngueltigeDaten("GSUB: Mehr Ligaturen als Bytes.");
                        r.Pruefe(lig + 4, 2 * static_cast<std::int64_t>(c - 1));
                        Kandidat k{{}, glyph};
                        for (std::int32_t m = 0; m + 1 < c; ++m) k.Rest.push_back(r.U16(lig + 4 + 2 * m));
                        g->tabelle_[abgedeckt[static_cast<std::size_t>(i)]].push_back(std::move(k));
                    }
                }
            };
            const auto lookups = OpenTypeLayout::FeatureLookups(
                r, t, [&](const std::string& tag) { return std::find(satz.begin(), satz.end(), tag) != satz.end(); });
            for (std::int32_t index : lookups) {
                const std::int64_t l = OpenTypeLayout::LookupOffset(r, liste, index);
                if (l < 0) continue;
                const std::int32_t typ = r.U16(l), n = r.U16(l + 4);
                for (std::int32_t i = 0; i < n; ++i) {
                    const std::int64_t s = l + r.U16(l + 6 + 2 * i);
                    // An extension subtable (type 7) names the real type at byte 2 and a 32-bit
                    // offset at byte 4, counted from the extension subtable itself.
                    if (typ == 4) ligaturen(s);
                    else if (typ == 7 && r.U16(s + 2) == 4) ligaturen(s + r.U32(s + 4));
                }
            }
        } catch (const plattform::UngueltigeDaten&) {
            // Damage ends the reading; the candidates read so far stay.
        } catch (const std::bad_alloc&) {
        }
    }
    for (auto& [erste, liste] : g->tabelle_)
        for (const auto& k : liste) g->laengste_ = std::max(g->laengste_, k.Rest.size());
    // Merge takes the first candidate that fits, so f f i must come before f f. The stable sort
    // keeps reading order among equal lengths, which lets the earlier rule win.
    for (auto& [erste, liste] : g->tabelle_)
        std::stable_sort(liste.begin(), liste.end(),
                         [](const Kandidat& a, const Kandidat& b) { return a.Rest.size() > b.Rest.size(); });
    if (g->tabelle_.empty()) return nullptr;
    return g;
}

std::vector<GlyphSubstitution::Run> GlyphSubstitution::Apply(std::span<const std::int32_t> glyphs) const {
    std::vector<Run> runs;
    runs.reserve(glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) runs.push_back({glyphs[i], static_cast<std::int32_t>(i), 1});
    // Every position before a merge failed in that pass and only windows reaching the merged run
    // can match now, so the next pass starts that far back: the result of rescanning from the
    // start, without its quadratic cost.
    std::size_t ab = 0;
    // A merge of two or more glyphs shortens the list, so those end by themselves. Candidates with
    // an empty Rest do not shorten it and could replace each other in a circle; the pass limit
    // stops them.
    for (std::size_t pass = 0; pass <= glyphs.size(); ++pass) {
        const auto stelle = Merge(runs, ab);
        if (!stelle) break;
        // A candidate starting at i reaches at most i + laengste_. With laengste_ = 2 and a merge
        // at 5, the next pass starts at 3; the comparison keeps the unsigned subtraction from
        // wrapping near the start.
        ab = *stelle > laengste_ ? *stelle - laengste_ : 0;
    }
    return runs;
}

// Performs a single step from the start of the list and reports whether anything was merged.
bool GlyphSubstitution::MergeOnce(std::vector<Run>& runs) const { return Merge(runs, 0).has_value(); }

std::optional<std::size_t> GlyphSubstitution::Merge(std::vector<Run>& runs, std::size_t ab) const {
    for (std::size_t i = ab; i < runs.size(); ++i) {
        const auto it = tabelle_.find(runs[i].Glyph);
        if (it == tabelle_.end()) continue;
        for (const auto& k : it->second) {
            const std::size_t n = k.Rest.size();
            // Compares with the runs left after i, so the glyph comparison below cannot read past
            // the end.
            if (runs.size() - i - 1 < n) continue;
            bool passt = true;
            for (std::size_t m = 0; m < n && passt; ++m) passt = runs[i + 1 + m].Glyph == k.Rest[m];
            if (!passt) continue;
            std::int32_t laenge = 0;
            // Summed before runs[i] is overwritten, and over lengths rather than runs, because a
            // run may already be a ligature. Merging {f,0,1}, {f,1,1}, {i,2,1} gives FirstIndex 0
            // and Length 3.
            for (std::size_t m = 0; m <= n; ++m) laenge += runs[i + m].Length;
            runs[i] = {k.Ligatur, runs[i].FirstIndex, laenge};
            runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, runs.begin() + static_cast<std::ptrdiff_t>(i + 1 + n));
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace orvane::schriften
