/*
 * Substitutes glyphs in a run by applying the GSUB lookups of a feature set one after another to
 * the same list. ApplyInPlace sets up the per-call state, and ApplyLookup sends ligature and
 * multiple lookups to one-pass loops and walks the other types position by position through
 * ApplySubtable. Chaining rules come back into ApplySubtable for their nested lookups, which is
 * why multiple and ligature substitution also exist as in-place steps. A cluster array, when
 * given, changes in step with the glyphs. Once the budget is spent, the substitutions made so far
 * stand.
 */
#include "ui/text/satz/GsubEngine.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "schriften/OpenTypeLayout.h"
#include "ui/text/satz/ChainMatch.h"

namespace orvane::ui {

using schriften::OpenTypeLayout;

// Gives null for a null font or a failed load, never a half-loaded engine, so the result has to be
// checked before use.
std::shared_ptr<GsubEngine> GsubEngine::Build(const schriften::TrueTypeFont::Zeiger& font) {
    auto e = std::make_shared<GsubEngine>();
    if (!font || !e->Lade(font, "GSUB", 7)) return nullptr;
    return e;
}

// The caller's glyphs stay as they are, but the cluster array behind the pointer is rewritten in
// place to match the returned list.
std::vector<std::int32_t> GsubEngine::ApplyTracked(std::span<const std::int32_t> glyphs, std::vector<std::int32_t>* cluster,
                                                   std::span<const std::string> features) {
    std::vector<std::int32_t> g(glyphs.begin(), glyphs.end());
    ApplyInPlace(g, cluster, features);
    return g;
}

void GsubEngine::ApplyInPlace(std::vector<std::int32_t>& g, std::vector<std::int32_t>* cluster,
                              std::span<const std::string> features) {
    if (cluster != nullptr && cluster->size() != g.size())
        throw plattform::ArgumentFehler("Je Glyphe ist genau ein Cluster noetig.", "cluster");
    const auto indizes = Indizes(features, indizes_);
    if (indizes.empty()) return;
    const auto font = font_.lock();
    if (!font) return;
    const auto r = font->Leser();
    if (!Betrifft(r, indizes, g)) return;
    // Runs on every way out, exceptions included, so that tracked_ never keeps pointing at the
    // caller's array after the call. It stands before Beginne, so Ende also runs when Beginne
    // refuses.
    struct Aufraeumen {
        GsubEngine& e;
        ~Aufraeumen() {
            e.tracked_ = nullptr;
            e.Ende();
        }
    } aufraeumen{*this};
    if (!Beginne(g.size())) return;
    tracked_ = cluster;
    operationen_ = 0;
    ApplyAll(r, g, indizes);
}

void GsubEngine::ApplyAll(const Leser& r, std::vector<std::int32_t>& g, std::span<const std::int32_t> indizes) {
    for (std::int32_t index : indizes) {
        if (budget_->Erschoepft()) return;
        ApplyLookup(r, g, index);
    }
}

// Checks the index for the two one-pass functions as well, since they use it on lookups_
// unchecked.
void GsubEngine::ApplyLookup(const Leser& r, std::vector<std::int32_t>& g, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= lookups_.size()) return;
    const Lookup& l = lookups_[static_cast<std::size_t>(index)];
    if (l.Type == 4) return ApplyLigatures(r, g, index);
    if (l.Type == 2) return ApplyMultiples(r, g, index);
    // Taken from the length before the lookup, so a list that grows under nested substitutions
    // cannot extend its own limit: 10 glyphs allow 56 steps.
    const std::size_t grenze = 4 * g.size() + 16;
    std::size_t p = 0;
    std::int64_t offen = 0;  // positions visited and subtables tried, not yet taken
    for (std::size_t schritt = 0; p < g.size() && schritt < grenze; ++schritt) {
        std::int32_t vor = 0;
        ++offen;
        if (!Kandidat(r, index, g[p])) {
            ++p;
            continue;
        }
        // The first subtable that applies ends the search, so their order in the lookup decides
        // which one wins.
        for (std::int32_t s : *l.SubOffsets) {
            ++offen;
            if ((vor = ApplySubtable(r, l.Type, s, g, p)) > 0) break;
        }
        // Attempts are charged in batches of at least kTakt instead of one by one; the rest is
        // charged after the loop. A refused batch ends the lookup and keeps what was already
        // substituted.
        if (offen >= kTakt) {
            if (!NimmVersuche(offen)) return;
            offen = 0;
        }
        p += vor > 0 ? static_cast<std::size_t>(vor) : 1;
    }
    NimmVersuche(offen);
}

// Position of the coverage table that decides about a subtable's first glyph, or -1 where none can
// be named. Chaining format 3 has no single coverage at s + 2 and takes that of its first input
// glyph instead.
std::int64_t GsubEngine::ErsteDeckung(const Leser& r, std::int32_t type, std::int64_t s) const {
    switch (type) {
        case 1: case 2: case 4: return s + r.U16(s + 2);
        case 6: {
            const std::int32_t format = r.U16(s);
            if (format == 1 || format == 2) return s + r.U16(s + 2);
            return format == 3 ? ErsteEingabe(r, s) : -1;
        }
        default: return -1;
    }
}

// A broken subtable does not apply.
template <class F>
std::int32_t GsubEngine::Sicher(F&& f) {
    // Zero means "not applied" to the callers, so they go on with the next subtable. Only these
    // two kinds of exception are absorbed; others, such as a failed allocation, pass through.
    try {
        return f();
    } catch (const plattform::Fehler&) {
        return 0;
    } catch (const std::out_of_range&) {
        return 0;
    }
}

std::int32_t GsubEngine::ApplySubtable(const Leser& r, std::int32_t type, std::int64_t s, std::vector<std::int32_t>& g,
                                       std::size_t p) {
    // Every type reads its format first: a subtable past the end applies nowhere, and is told
    // so without raising for every glyph it is tried on.
    if (!r.Passt(s, 2)) return 0;
    return Sicher([&] {
        switch (type) {
            case 1: return ApplySingle(r, s, g, p);
            case 2: return ApplyMultiple(r, s, g, p);
            case 4: return ApplyLigature(r, s, g, p);
            case 6: return ApplyChainContext(r, s, g, p);
            default: return 0;
        }
    });
}

std::int32_t GsubEngine::ApplySingle(const Leser& r, std::int64_t s, std::vector<std::int32_t>& g, std::size_t p) {
    const std::int32_t format = r.U16(s);
    if (format != 1 && format != 2) return 0;
    const std::int32_t index = Deckung(r, s + r.U16(s + 2), g[p]);
    if (index < 0) return 0;
    if (format == 1) {
        // The delta is read unsigned and the sum cut to 16 bits, which makes negative deltas work:
        // glyph 10 with delta 0xFFFB gives 0x10005, cut to 5.
        g[p] = (g[p] + r.U16(s + 4)) & 0xFFFF;
        return 1;
    }
    if (index >= r.U16(s + 4)) return 0;
    g[p] = r.U16(s + 6 + 2 * index);
    return 1;
}

// Only looks up the replacement and leaves the list alone, so the in-place and the one-pass
// substitution can share it. Returns 1 with the position of the sequence and its glyph count, else
// 0. A count of 0 is a hit too: it deletes the glyph. `laenge` must include the glyph being
// replaced, or the subtraction below could wrap.
std::int32_t GsubEngine::FindeFolge(const Leser& r, std::int64_t s, std::int32_t glyph, std::size_t laenge,
                                    std::int64_t& folge, std::int32_t& n) {
    if (r.U16(s) != 1) return 0;
    const std::int32_t index = Deckung(r, s + r.U16(s + 2), glyph);
    if (index < 0 || index >= r.U16(s + 4)) return 0;
    const std::int64_t seq = s + r.U16(s + 6 + 2 * index);
    n = r.U16(seq);
    // The list grows at most to the bound of the shaping call, and every glyph added costs a unit.
    if (laenge - 1 + static_cast<std::size_t>(n) > budget_->HoechstGlyphen()) return 0;
    // Checks the whole sequence up front, before the budget is charged; ApplyMultiples later reads
    // these glyphs outside Sicher.
    r.Pruefe(seq + 2, 2 * static_cast<std::int64_t>(n));
    if (n > 1 && !budget_->Nimm(n - 1)) return 0;
    folge = seq;
    return 1;
}

std::int32_t GsubEngine::ApplyMultiple(const Leser& r, std::int64_t s, std::vector<std::int32_t>& g, std::size_t p) {
    std::int64_t seq = 0;
    std::int32_t n = 0;
    if (FindeFolge(r, s, g[p], g.size(), seq, n) == 0) return 0;
    // All new glyphs are read before the list is touched, so an exception while reading leaves
    // glyphs and clusters unchanged and still equal in length.
    std::vector<std::int32_t> neu(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) neu[static_cast<std::size_t>(i)] = r.U16(seq + 2 + 2 * i);
    const auto stelle = static_cast<std::ptrdiff_t>(p);
    g.erase(g.begin() + stelle);
    g.insert(g.begin() + stelle, neu.begin(), neu.end());
    if (tracked_ != nullptr) {
        const std::int32_t c = (*tracked_)[p];
        tracked_->erase(tracked_->begin() + stelle);
        tracked_->insert(tracked_->begin() + stelle, static_cast<std::size_t>(n), c);
    }
    // Number of positions to move on. A deletion reports 1, because 0 would tell the caller that
    // nothing was applied.
    return n == 0 ? 1 : n;
}

// A multiple substitution lookup over the whole run in one pass into a new array: the same steps
// as the in-place loop of ApplyLookup (a sequence moves on past its glyphs, a deletion past the
// glyph that moves into its place, so every step takes at least one glyph of the list as it was
// and the step limit is never reached), without shifting the rest of the list for every glyph
// replaced: a replacement costs one unit however long the list is.
void GsubEngine::ApplyMultiples(const Leser& r, std::vector<std::int32_t>& g, std::int32_t index) {
    const Lookup& l = lookups_[static_cast<std::size_t>(index)];
    std::vector<std::int32_t> aus, ausCluster;
    // Glyphs before `kopiert` are in `aus`; untouched stretches are copied in one go.
    std::size_t kopiert = 0;
    const auto kopiere = [&](std::size_t bis) {
        aus.insert(aus.end(), g.begin() + static_cast<std::ptrdiff_t>(kopiert), g.begin() + static_cast<std::ptrdiff_t>(bis));
        if (tracked_ != nullptr)
            ausCluster.insert(ausCluster.end(), tracked_->begin() + static_cast<std::ptrdiff_t>(kopiert),
                              tracked_->begin() + static_cast<std::ptrdiff_t>(bis));
        kopiert = bis;
    };
    std::int64_t offen = 0;  // positions visited and subtables tried, not yet taken
    bool ersetzt = false, erschoepft = false;
    for (std::size_t i = 0; i < g.size() && !erschoepft; ++i) {
        ++offen;
        if (!Kandidat(r, index, g[i])) continue;
        std::int64_t folge = -1;
        std::int32_t n = 0;
        // Length the list would have now: finished output plus what is not yet copied. With 10
        // glyphs and the first replaced by three, that is 3 + 9 = 12.
        const std::size_t laenge = aus.size() + (g.size() - kopiert);
        for (std::int32_t s : *l.SubOffsets) {
            ++offen;
            if (r.Passt(s, 2) && Sicher([&] { return FindeFolge(r, s, g[i], laenge, folge, n); }) > 0) break;
            // Clears any position left by a failed attempt, since `folge` alone decides below
            // whether this glyph is replaced.
            folge = -1;
        }
        // A spent budget ends the lookup after this position, as in place.
        if (offen >= kTakt) {
            erschoepft = !NimmVersuche(offen);
            offen = 0;
        }
        if (folge < 0) continue;
        if (!ersetzt) {
            ersetzt = true;
            aus.reserve(g.size() + static_cast<std::size_t>(n));
            if (tracked_ != nullptr) ausCluster.reserve(g.size() + static_cast<std::size_t>(n));
        }
        kopiere(i);
        for (std::int32_t k = 0; k < n; ++k) aus.push_back(r.U16(folge + 2 + 2 * k));
        if (tracked_ != nullptr) ausCluster.insert(ausCluster.end(), static_cast<std::size_t>(n), (*tracked_)[i]);
        // Stays directly behind the replaced glyph even if a deletion passes over the next one, so
        // that one is copied unchanged with the following stretch.
        kopiert = i + 1;
        // A deletion moves on by one: the glyph that comes into its place is passed over.
        if (n == 0 && i + 1 < g.size()) ++i;
    }
    NimmVersuche(offen);
    // Without a replacement the output is still empty, and swapping it in would lose the run.
    if (!ersetzt) return;
    kopiere(g.size());
    g.swap(aus);
    if (tracked_ != nullptr) tracked_->swap(ausCluster);
}

// A ligature lookup over the whole run in one pass into a new array: the same steps as the
// in-place loop of ApplyLookup (a formed ligature moves on past its components), without shifting
// the rest of a long run for every ligature.
void GsubEngine::ApplyLigatures(const Leser& r, std::vector<std::int32_t>& g, std::int32_t index) {
    const Lookup& l = lookups_[static_cast<std::size_t>(index)];
    const std::size_t grenze = 4 * g.size() + 16;
    std::vector<std::int32_t> aus, ausCluster;
    // Glyphs before `kopiert` are in `aus`; untouched stretches are copied in one go.
    std::size_t p = 0, kopiert = 0;
    const auto kopiere = [&](std::size_t bis) {
        aus.insert(aus.end(), g.begin() + static_cast<std::ptrdiff_t>(kopiert), g.begin() + static_cast<std::ptrdiff_t>(bis));
        if (tracked_ != nullptr)
            ausCluster.insert(ausCluster.end(), tracked_->begin() + static_cast<std::ptrdiff_t>(kopiert),
                              tracked_->begin() + static_cast<std::ptrdiff_t>(bis));
    };
    std::int64_t offen = 0;  // positions visited and subtables tried, not yet taken
    for (std::size_t schritt = 0; p < g.size() && schritt < grenze; ++schritt) {
        std::int32_t ligatur = 0, teile = 0;
        ++offen;
        if (Kandidat(r, index, g[p])) {
            for (std::int32_t s : *l.SubOffsets) {
                ++offen;
                if (r.Passt(s, 2) && (teile = Sicher([&] { return FindeLigatur(r, s, g, p, ligatur); })) > 0) break;
            }
            // A spent budget ends the lookup with the ligatures formed before this position.
            if (offen >= kTakt) {
                if (!NimmVersuche(offen)) break;
                offen = 0;
            }
        }
        // An unmatched glyph is not copied here; it goes over with its whole stretch before the
        // next ligature or at the end.
        if (teile == 0) {
            ++p;
            continue;
        }
        // True only for the first ligature, as each one adds a glyph. A ligature takes at least
        // one glyph and gives one, so the old length is enough room.
        if (aus.empty()) {
            aus.reserve(g.size());
            if (tracked_ != nullptr) ausCluster.reserve(g.size());
        }
        kopiere(p);
        const auto n = static_cast<std::size_t>(teile);
        aus.push_back(ligatur);
        // The ligature takes the smallest cluster of its components, whatever their order: 4, 5
        // and 6 become 4.
        if (tracked_ != nullptr)
            ausCluster.push_back(*std::min_element(tracked_->begin() + static_cast<std::ptrdiff_t>(p),
                                                   tracked_->begin() + static_cast<std::ptrdiff_t>(p + n)));
        p += n;
        kopiert = p;
    }
    NimmVersuche(offen);
    if (kopiert == 0) return;
    kopiere(g.size());
    g.swap(aus);
    if (tracked_ != nullptr) tracked_->swap(ausCluster);
}

// In-place form used for nested lookups. It returns 1, the one position the ligature fills,
// whereas FindeLigatur returns the number of components consumed.
std::int32_t GsubEngine::ApplyLigature(const Leser& r, std::int64_t s, std::vector<std::int32_t>& g, std::size_t p) {
    std::int32_t ligatur = 0;
    const std::int32_t c = FindeLigatur(r, s, g, p, ligatur);
    if (c == 0) return 0;
    const auto a = static_cast<std::ptrdiff_t>(p), e = a + c;
    g[p] = ligatur;
    g.erase(g.begin() + a + 1, g.begin() + e);
    if (tracked_ != nullptr) {
        (*tracked_)[p] = *std::min_element(tracked_->begin() + a, tracked_->begin() + e);
        tracked_->erase(tracked_->begin() + a + 1, tracked_->begin() + e);
    }
    return 1;
}

// Returns the component count of the first ligature that fits at p, or 0, and sets `ligatur` only
// on a match. The order within the set decides: if a two-glyph ligature stands before a
// three-glyph one with the same start, the shorter wins.
std::int32_t GsubEngine::FindeLigatur(const Leser& r, std::int64_t s, const std::vector<std::int32_t>& g, std::size_t p,
                                      std::int32_t& ligatur) {
    if (r.U16(s) != 1) return 0;
    const std::int32_t index = Deckung(r, s + r.U16(s + 2), g[p]);
    if (index < 0 || index >= r.U16(s + 4)) return 0;
    const std::int64_t set = s + r.U16(s + 6 + 2 * index);
    const std::int32_t n = r.U16(set);
    // The rules are paid for before they are compared, so a large set costs its full size even if
    // its first entry fits.
    Verbrauche(n);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int64_t lig = set + r.U16(set + 2 + 2 * i);
        const std::int32_t c = r.U16(lig + 2);
        if (c == 0 || p + static_cast<std::size_t>(c) > g.size()) continue;
        bool passt = true;
        // The count includes the first glyph, which the coverage has already matched and the table
        // does not store. For c = 3, g[p + 1] is compared with the value at lig + 4 and g[p + 2]
        // with that at lig + 6.
        for (std::int32_t k = 1; k < c && passt; ++k) passt = g[p + static_cast<std::size_t>(k)] == r.U16(lig + 2 + 2 * k);
        if (!passt) continue;
        ligatur = r.U16(lig);
        return c;
    }
    return 0;
}

std::int32_t GsubEngine::ApplyChainContext(const Leser& r, std::int64_t s, std::vector<std::int32_t>& g, std::size_t p) {
    switch (r.U16(s)) {
        case 1: return ApplyChainFormat1(r, s, g, p);
        case 2: return ApplyChainFormat2(r, s, g, p);
        case 3: return ApplyChainFormat3(r, s, g, p);
        default: return 0;
    }
}

namespace {

// The rule layout of chaining formats 1 and 2: backtrack, input (after the first), lookahead
// values, then the lookup records. `passt(kind, value, position)` compares one value.
template <class Passt>
std::int32_t ChainRegeln(const plattform::BigEndianLeser& r, std::int64_t set, std::size_t p, std::size_t laenge,
                         Passt&& passt, std::int64_t& records, std::int32_t& anzahl) {
    // Returns the input length of the first rule that fits, with position and count of its lookup
    // records, or 0 with both left untouched. Whether values are glyph ids or classes is left to
    // `passt`, whose first argument is 0 for backtrack, 1 for input and 2 for lookahead.
    const std::int32_t regeln = r.U16(set);
    for (std::int32_t i = 0; i < regeln; ++i) {
        std::int64_t q = set + r.U16(set + 2 + 2 * i);
        // Each part's position depends on the counts before it, so they are read in sequence. With
        // one backtrack, two input and one lookahead value, the counts lie at q, q + 4 and q + 8,
        // the record count at q + 12 and the records from q + 14.
        const std::int32_t rueck = r.U16(q);
        const std::int64_t rueckAb = q + 2;
        q = rueckAb + 2 * rueck;
        const std::int32_t ein = r.U16(q);
        const std::int64_t einAb = q + 2;
        q = einAb + 2 * std::max(0, ein - 1);
        const std::int32_t vor = r.U16(q);
        const std::int64_t vorAb = q + 2;
        q = vorAb + 2 * vor;
        if (ein == 0 || p + static_cast<std::size_t>(ein) > laenge) continue;
        bool ok = true;
        // The first input glyph is not compared; it has already chosen the rule set.
        for (std::int32_t k = 1; k < ein && ok; ++k) ok = passt(1, r.U16(einAb + 2 * (k - 1)), p + static_cast<std::size_t>(k));
        // Backtrack values run away from p: k = 0 is the glyph at p - 1, k = 1 the one at p - 2.
        // The bound is tested first because the unsigned position would wrap at the start of the
        // run.
        for (std::int32_t k = 0; k < rueck && ok; ++k)
            ok = p >= static_cast<std::size_t>(k) + 1 && passt(0, r.U16(rueckAb + 2 * k), p - 1 - static_cast<std::size_t>(k));
        for (std::int32_t k = 0; k < vor && ok; ++k) {
            const std::size_t at = p + static_cast<std::size_t>(ein + k);
            ok = at < laenge && passt(2, r.U16(vorAb + 2 * k), at);
        }
        if (!ok) continue;
        anzahl = r.U16(q);
        records = q + 2;
        return ein;
    }
    return 0;
}

}  // namespace

// The coverage index of the glyph at p chooses the rule set, and the rule values are glyph ids, so
// all three kinds compare alike.
std::int32_t GsubEngine::ApplyChainFormat1(const Leser& r, std::int64_t s, std::vector<std::int32_t>& g, std::size_t p) {
    const std::int32_t index = Deckung(r, s + r.U16(s + 2), g[p]);
    if (index < 0 || index >= r.U16(s + 4)) return 0;
    const std::int64_t set = s + r.U16(s + 6 + 2 * index);
    std::int64_t records = 0;
    std::int32_t anzahl = 0;
    Verbrauche(r.U16(set));
    const std::int32_t ein = ChainRegeln(r, set, p, g.size(),
                                         [&](int, std::int32_t wert, std::size_t at) { return g[at] == wert; }, records, anzahl);
    if (ein == 0) return 0;
    ApplyNestedRecords(r, records, anzahl, g, p);
    return ein;
}

// Coverage only admits the glyph here; its input class chooses the rule set. An offset of 0 marks
// a class without rules.
std::int32_t GsubEngine::ApplyChainFormat2(const Leser& r, std::int64_t s, std::vector<std::int32_t>& g, std::size_t p) {
    if (Deckung(r, s + r.U16(s + 2), g[p]) < 0) return 0;
    // Ordered as the kinds ChainRegeln passes: backtrack, input, lookahead. Each kind has its own
    // class definition, so one glyph may have different classes in them.
    const std::int64_t defs[3] = {s + r.U16(s + 4), s + r.U16(s + 6), s + r.U16(s + 8)};
    const std::int32_t klasse = Klasse(r, defs[1], g[p]);
    if (klasse >= r.U16(s + 10)) return 0;
    const std::int32_t off = r.U16(s + 12 + 2 * klasse);
    if (off == 0) return 0;
    std::int64_t records = 0;
    std::int32_t anzahl = 0;
    Verbrauche(r.U16(s + off));
    const std::int32_t ein = ChainRegeln(
        r, s + off, p, g.size(),
        [&](int art, std::int32_t wert, std::size_t at) { return Klasse(r, defs[art], g[at]) == wert; },
        records, anzahl);
    if (ein == 0) return 0;
    ApplyNestedRecords(r, records, anzahl, g, p);
    return ein;
}

std::int32_t GsubEngine::ApplyChainFormat3(const Leser& r, std::int64_t s, std::vector<std::int32_t>& g, std::size_t p) {
    const auto treffer = ChainMatch::Format3(r, s, p, g.size(), [&](std::size_t at) { return g[at]; },
                                          [&](std::int64_t c, std::int32_t gl) { return Deckung(r, c, gl); });
    if (!treffer) return 0;
    ApplyNestedRecords(r, treffer->Records, treffer->Anzahl, g, p);
    return treffer->Eingabe;
}

// The length is passed as a function because each nested substitution may lengthen or shorten the
// list before the next record is placed. Nested lookups run through ApplySubtable, so a broken one
// counts as not applied and the remaining records are not cut off by its exception.
void GsubEngine::ApplyNestedRecords(const Leser& r, std::int64_t records, std::int32_t count, std::vector<std::int32_t>& g, std::size_t p) {
    Verschachtelt(r, records, count, p, [&] { return g.size(); },
                  [&](std::int32_t type, std::int64_t sub, std::size_t at) { return ApplySubtable(r, type, sub, g, at); });
}

}  // namespace orvane::ui
