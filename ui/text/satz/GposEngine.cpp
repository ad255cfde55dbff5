/*
 * Positions a glyph run by applying the font's GPOS lookups, one lookup after the other over the
 * whole run. Build loads the table and notes which glyphs are marks; Apply opens the work budget,
 * picks the lookups for the wanted features and sends each candidate glyph through ApplySubtable
 * to the handler for its type. Handlers return 1 when they applied and 0 when they did not, which
 * decides whether the next subtable is tried. They change offsets and advances in place, so later
 * lookups build on earlier ones.
 */
#include "ui/text/satz/GposEngine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>

#include "plattform/Fehler.h"
#include "schriften/OpenTypeLayout.h"
#include "ui/text/satz/ChainMatch.h"

namespace orvane::ui {

using schriften::OpenTypeLayout;

namespace {

// Hostile fonts can add up adjustments past 32 bits (many lookups, nested records): saturate.
std::int32_t Satt(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// Yields null for a missing font or one whose table cannot be loaded, so callers must check the
// result.
std::shared_ptr<GposEngine> GposEngine::Build(const schriften::TrueTypeFont::Zeiger& font) {
    auto e = std::make_shared<GposEngine>();
    if (!font || !e->Lade(font, "GPOS", 9)) return nullptr;
    e->ReadGdefClasses(*font);
    return e;
}

void GposEngine::ReadGdefClasses(const schriften::TrueTypeFont& font) {
    // Only whether a glyph's class is 3 (mark) is kept, straight into the flat table: a later
    // record of another class takes it back, a glyph id past 16 bits is never asked for.
    marks_.assign(65536, 0);
    auto setze = [&](std::int32_t g, std::int32_t k) {
        if (g < 65536) marks_[static_cast<std::size_t>(g)] = k == 3 ? 1 : 0;
    };
    const auto it = font.Tables.find("GDEF");
    // Without class data no glyph counts as a mark, and both mark attachment handlers then decline
    // every glyph.
    if (it == font.Tables.end() || it->second.Offset < 0) return;
    const auto r = font.Leser();
    try {
        const std::int32_t off = r.U16(it->second.Offset + 4);
        if (off == 0) return;
        const std::int64_t p = it->second.Offset + off;
        const std::int32_t format = r.U16(p);
        if (format == 1) {
            const std::int32_t start = r.U16(p + 2), n = r.U16(p + 4);
            for (std::int32_t i = 0; i < n; ++i)
                if (const std::int32_t k = r.U16(p + 6 + 2 * i); k != 0) setze(start + i, k);
        } else if (format == 2) {
            const std::int32_t n = r.U16(p + 2);
            std::int64_t gezaehlt = 0;
            for (std::int32_t i = 0; i < n; ++i) {
                const std::int32_t a = r.U16(p + 4 + 6 * i), e = r.U16(p + 6 + 6 * i), k = r.U16(p + 8 + 6 * i);
                // Overlapping ranges can repeat glyphs, so the work is bounded by the sum of all
                // range lengths, class 0 included. Past the limit the marks are dropped altogether
                // rather than kept in part.
                if (e >= a) gezaehlt += e - a + 1;
                if (gezaehlt > MaxKlassenGlyphen) {
                    marks_.assign(65536, 0);
                    return;
                }
                // A class 0 range is passed over and does not take back a mark set earlier, unlike
                // a range of any other class but 3.
                if (k == 0) continue;
                for (std::int32_t gl = a; gl <= e; ++gl) setze(gl, k);
            }
        }
    } catch (const plattform::Fehler&) {
        // The classes read so far stay.
    }
}

bool GposEngine::IsMark(std::int32_t glyph) const {
    return glyph >= 0 && static_cast<std::size_t>(glyph) < marks_.size() && marks_[static_cast<std::size_t>(glyph)] != 0;
}

std::vector<ShapedGlyph> GposEngine::Apply(std::span<const ShapedGlyph> glyphs, bool rightToLeft,
                                           std::span<const std::string> features) {
    return Apply(Glyphen(glyphs.begin(), glyphs.end()), rightToLeft, features);
}

std::vector<ShapedGlyph> GposEngine::Apply(std::vector<ShapedGlyph>&& glyphs, bool rightToLeft,
                                           std::span<const std::string> features) {
    Glyphen g(std::move(glyphs));
    // Holding the font for the whole call keeps the bytes behind the reader alive. If it is
    // already gone, the glyphs come back unchanged.
    const auto font = font_.lock();
    if (!font) return g;
    // Ends the run on every way out, including an exception and a refused Beginne.
    struct Aufraeumen {
        GposEngine& e;
        ~Aufraeumen() { e.Ende(); }
    } aufraeumen{*this};
    if (!Beginne(g.size())) return g;
    // ApplyMarkToBase reads the direction from this member, so it must be set before the first
    // lookup runs.
    rtl_ = rightToLeft;
    operationen_ = 0;
    const auto r = font->Leser();
    std::vector<std::int32_t> puffer;
    // Positioning never changes a glyph id: the candidate scans of all lookups read one plain array.
    std::vector<std::int32_t> ids(g.size());
    for (std::size_t i = 0; i < g.size(); ++i) ids[i] = g[i].Glyph;
    // In a long run the few distinct glyphs tell which lookups have a candidate at all: a lookup
    // without one (the mark lookups over plain Latin, say) is not scanned.
    const auto verschiedene = Verschiedene(ids);
    for (std::int32_t index : Indizes(features, puffer)) {
        if (budget_->Erschoepft()) break;
        // An empty list means the run is short or has an id outside 16 bits; the filter is then
        // off and every lookup is scanned.
        if (!verschiedene.empty() &&
            std::none_of(verschiedene.begin(), verschiedene.end(), [&](std::int32_t gl) { return Kandidat(r, index, gl); }))
            continue;
        ApplyLookup(r, g, ids, index);
    }
    return g;
}

std::vector<std::int32_t> GposEngine::Verschiedene(std::span<const std::int32_t> ids) {
    std::vector<std::int32_t> aus;
    if (ids.size() < kLangerLauf) return aus;
    std::vector<std::uint64_t> gesehen(65536 / 64, 0);
    for (std::int32_t gl : ids) {
        // Such an id has no place in the bit set, so the empty result switches the filter off.
        if (gl < 0 || gl > 0xFFFF) return {};
        // One bit per glyph id: glyph 70 is bit 6 of word 1.
        auto& wort = gesehen[static_cast<std::size_t>(gl) >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (gl & 63);
        if (wort & bit) continue;
        wort |= bit;
        aus.push_back(gl);
    }
    return aus;
}

void GposEngine::ApplyLookup(const Leser& r, Glyphen& g, std::span<const std::int32_t> ids, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= lookups_.size()) return;
    const Lookup& l = lookups_[static_cast<std::size_t>(index)];
    // Positioning never changes the glyph count: every position is visited once, taken at the start.
    if (!NimmVersuche(static_cast<std::int64_t>(ids.size()))) return;
    std::int64_t versucht = 0;  // subtables tried, not yet taken
    for (std::size_t p = 0; p < ids.size(); ++p) {
        if (!Kandidat(r, index, ids[p])) continue;
        // The first subtable that applies ends the search for this position, so their order in the
        // font matters.
        for (std::int32_t s : *l.SubOffsets) {
            ++versucht;
            if (ApplySubtable(r, l.Type, s, g, p) > 0) break;
        }
        // Attempts are charged in batches to keep the inner loop cheap; a refused batch stops the
        // lookup, with the adjustments made so far kept. The rest is charged after the loop.
        if (versucht >= kTakt) {
            if (!NimmVersuche(versucht)) return;
            versucht = 0;
        }
    }
    NimmVersuche(versucht);
}

// Gives the absolute offset of the coverage the glyph at the current position must be in, or -1
// where there is none to test. For types 4 and 6 that is the coverage of the attaching mark, not
// of its base.
std::int64_t GposEngine::ErsteDeckung(const Leser& r, std::int32_t type, std::int64_t s) const {
    switch (type) {
        case 1: case 2: case 4: case 6: return s + r.U16(s + 2);
        case 8: return r.U16(s) == 3 ? ErsteEingabe(r, s) : -1;
        default: return -1;
    }
}

std::int32_t GposEngine::ApplySubtable(const Leser& r, std::int32_t type, std::int64_t s, Glyphen& g, std::size_t p) {
    // As in GSUB: every type reads its format first, so a subtable past the end applies nowhere.
    if (!r.Passt(s, 2)) return 0;
    // A read past the end of the data counts as "does not apply", so damaged subtables do not
    // abort the run.
    try {
        switch (type) {
            case 1: return ApplySingle(r, s, g, p);
            case 2: return ApplyPair(r, s, g, p);
            case 4: return ApplyMarkToBase(r, s, g, p);
            case 6: return ApplyMarkToMark(r, s, g, p);
            case 8: return ApplyChainContext(r, s, g, p);
            default: return 0;
        }
    } catch (const plattform::Fehler&) {
        return 0;
    }
}

// Two bytes for each set bit: format 0x0005 gives 4.
std::int64_t GposEngine::ValueRecordSize(std::uint32_t format) {
    // Asked for every kerning pair; without a popcount instruction in the target a table is faster.
    static constexpr auto bits = [] {
        std::array<std::uint8_t, 256> t{};
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<std::uint8_t>(std::popcount(i));
        return t;
    }();
    return 2 * (bits[format & 0xFFu] + bits[(format >> 8) & 0xFFu]);
}

void GposEngine::ApplyValueRecord(const Leser& r, std::int64_t at, std::uint32_t format, ShapedGlyph& glyph) {
    // The whole record is checked before any field is read, so a truncated one leaves the glyph
    // untouched.
    r.Pruefe(at, ValueRecordSize(format));
    std::int32_t dx = 0, dy = 0, adv = 0;
    if (format & 0x0001) dx = r.S16(at), at += 2;
    if (format & 0x0002) dy = r.S16(at), at += 2;
    // Fields are packed without gaps: for 0x0005 the X offset is at byte 0 and the advance at byte
    // 2. Fields of higher bits follow these and count only toward the size.
    if (format & 0x0004) adv = r.S16(at);
    glyph.XOffset = Satt(std::int64_t{glyph.XOffset} + dx);
    glyph.YOffset = Satt(std::int64_t{glyph.YOffset} + dy);
    glyph.XAdvance = Satt(std::int64_t{glyph.XAdvance} + adv);
}

std::int32_t GposEngine::ApplySingle(const Leser& r, std::int64_t s, Glyphen& g, std::size_t p) {
    const std::int32_t format = r.U16(s);
    if (format != 1 && format != 2) return 0;
    const std::int32_t index = Deckung(r, s + r.U16(s + 2), g[p].Glyph);
    if (index < 0) return 0;
    const std::uint32_t vf = r.U16(s + 4);
    if (format == 1) {
        ApplyValueRecord(r, s + 6, vf, g[p]);
        return 1;
    }
    // Format 2 has one record per coverage index, where format 1 shares a single one. With 2-byte
    // records, index 3 lies at s + 8 + 6.
    if (index >= r.U16(s + 6)) return 0;
    ApplyValueRecord(r, s + 8 + index * ValueRecordSize(vf), vf, g[p]);
    return 1;
}

std::int32_t GposEngine::ApplyPair(const Leser& r, std::int64_t s, Glyphen& g, std::size_t p) {
    if (p + 1 >= g.size()) return 0;
    const std::int32_t format = r.U16(s);
    if (format != 1 && format != 2) return 0;
    const std::int32_t index = Deckung(r, s + r.U16(s + 2), g[p].Glyph);
    if (index < 0) return 0;
    const std::uint32_t vf1 = r.U16(s + 4), vf2 = r.U16(s + 6);
    const std::int64_t g1 = ValueRecordSize(vf1), g2 = ValueRecordSize(vf2);
    // The partner is the very next glyph; marks in between are not skipped.
    const std::int32_t zweite = g[p + 1].Glyph;
    std::int64_t satz = -1;
    if (format == 1) {
        if (index >= r.U16(s + 8)) return 0;
        const std::int64_t set = s + r.U16(s + 10 + 2 * index);
        const std::int32_t n = r.U16(set);
        const std::int64_t schritt = 2 + g1 + g2;
        // One check covers the whole pair set, which is what allows the loop below to read raw
        // bytes. With a 2-byte first record and an empty second one a step is 4 bytes, so the
        // values of the third pair start at set + 2 + 8 + 2.
        r.Pruefe(set + 2, n * schritt);
        Verbrauche(n);
        const std::uint8_t* b = r.Daten().data() + set + 2;
        for (std::int32_t i = 0; i < n && satz < 0; ++i, b += schritt)
            if (((b[0] << 8) | b[1]) == zweite) satz = set + 2 + i * schritt + 2;
        if (satz < 0) return 0;
    } else {
        // Format 2 looks up a matrix of class pairs. With n2 = 5, c1 = 2, c2 = 3 and 2-byte cells,
        // the cell is 13 and its offset s + 16 + 26. A pair inside the matrix counts as applied
        // even when its values are all 0, so later subtables are not tried.
        const std::int32_t c1 = Klasse(r, s + r.U16(s + 8), g[p].Glyph);
        const std::int32_t c2 = Klasse(r, s + r.U16(s + 10), zweite);
        const std::int32_t n1 = r.U16(s + 12), n2 = r.U16(s + 14);
        if (c1 >= n1 || c2 >= n2) return 0;
        satz = s + 16 + (static_cast<std::int64_t>(c1) * n2 + c2) * (g1 + g2);
    }
    ApplyValueRecord(r, satz, vf1, g[p]);
    ApplyValueRecord(r, satz + g1, vf2, g[p + 1]);
    return 1;
}

namespace {

struct Anker {
    std::int32_t X = 0, Y = 0;
};
// Only the two coordinates after the format word are used, whatever the anchor's format.
Anker LiesAnker(const plattform::BigEndianLeser& r, std::int64_t a) { return {r.S16(a + 2), r.S16(a + 4)}; }

}  // namespace

std::int32_t GposEngine::ApplyMarkToBase(const Leser& r, std::int64_t s, Glyphen& g, std::size_t p) {
    if (r.U16(s) != 1 || !IsMark(g[p].Glyph)) return 0;
    const std::int32_t markIndex = Deckung(r, s + r.U16(s + 2), g[p].Glyph);
    if (markIndex < 0) return 0;
    // Walks back over all marks to the nearest other glyph, so several marks can attach to one
    // base. A run that starts with marks has no base for them.
    std::size_t basis = p;
    while (basis > 0 && IsMark(g[basis - 1].Glyph)) --basis;
    if (basis == 0) return 0;
    --basis;
    const std::int32_t baseIndex = Deckung(r, s + r.U16(s + 4), g[basis].Glyph);
    if (baseIndex < 0) return 0;
    const std::int32_t klassen = r.U16(s + 6);
    const std::int64_t marks = s + r.U16(s + 8), bases = s + r.U16(s + 10);
    const std::int32_t klasse = r.U16(marks + 2 + 4 * markIndex), markAnker = r.U16(marks + 4 + 4 * markIndex);
    // An anchor offset of 0 means that there is no anchor.
    if (markAnker == 0 || klasse >= klassen) return 0;
    // The anchors form a matrix with one row per base and one column per mark class: with 3
    // classes, base 2 and class 1 are entry 7, at bases + 2 + 14.
    const std::int32_t baseAnker = r.U16(bases + 2 + 2 * (static_cast<std::int64_t>(baseIndex) * klassen + klasse));
    if (baseAnker == 0) return 0;
    const Anker m = LiesAnker(r, marks + markAnker), b = LiesAnker(r, bases + baseAnker);
    // Left to right, the pen has already moved past the base and the marks between, so their
    // advances are taken back. With base anchor 300, mark anchor 50 and a base advance of 600 the
    // offset is -350; right to left it is 250.
    std::int64_t weg = 0;
    if (!rtl_)
        for (std::size_t i = basis; i < p; ++i) weg += g[i].XAdvance;
    // The offsets are replaced, not added to, so earlier adjustments of this mark's offsets are
    // lost.
    g[p].XOffset = Satt(std::int64_t{b.X} - m.X - weg);
    g[p].YOffset = b.Y - m.Y;
    return 1;
}

std::int32_t GposEngine::ApplyMarkToMark(const Leser& r, std::int64_t s, Glyphen& g, std::size_t p) {
    // Attaches only to the glyph directly before, and both must be marks.
    if (r.U16(s) != 1 || p == 0 || !IsMark(g[p].Glyph) || !IsMark(g[p - 1].Glyph)) return 0;
    const std::int32_t i1 = Deckung(r, s + r.U16(s + 2), g[p].Glyph);
    if (i1 < 0) return 0;
    const std::int32_t i2 = Deckung(r, s + r.U16(s + 4), g[p - 1].Glyph);
    if (i2 < 0) return 0;
    const std::int32_t klassen = r.U16(s + 6);
    const std::int64_t marks1 = s + r.U16(s + 8), marks2 = s + r.U16(s + 10);
    const std::int32_t klasse = r.U16(marks1 + 2 + 4 * i1), anker1 = r.U16(marks1 + 4 + 4 * i1);
    if (anker1 == 0 || klasse >= klassen) return 0;
    const std::int32_t anker2 = r.U16(marks2 + 2 + 2 * (static_cast<std::int64_t>(i2) * klassen + klasse));
    if (anker2 == 0) return 0;
    const Anker m1 = LiesAnker(r, marks1 + anker1), m2 = LiesAnker(r, marks2 + anker2);
    const ShapedGlyph& vor = g[p - 1];
    // The offset of the previous mark is included, so that mark must already be in place, which
    // the left-to-right pass over the run provides within one lookup. With anchors 40 and 50, a
    // previous offset of -350 and no advance, the result is -360.
    g[p].XOffset = Satt(std::int64_t{m2.X} + vor.XOffset - m1.X - vor.XAdvance);
    g[p].YOffset = Satt(std::int64_t{m2.Y} + vor.YOffset - m1.Y);
    return 1;
}

std::int32_t GposEngine::ApplyChainContext(const Leser& r, std::int64_t s, Glyphen& g, std::size_t p) {
    if (r.U16(s) != 3) return 0;
    const auto treffer = ChainMatch::Format3(r, s, p, g.size(), [&](std::size_t at) { return g[at].Glyph; },
                                          [&](std::int64_t c, std::int32_t gl) { return Deckung(r, c, gl); });
    if (!treffer) return 0;
    // The match counts as applied even if no nested lookup changes anything, which ends the
    // subtable search.
    ApplyNestedRecords(r, treffer->Records, treffer->Anzahl, g, p);
    return 1;
}

// Nested lookups come back through ApplySubtable at their own position, so one of type 8 can lead
// here again.
void GposEngine::ApplyNestedRecords(const Leser& r, std::int64_t records, std::int32_t count, Glyphen& g, std::size_t p) {
    Verschachtelt(r, records, count, p, [&] { return g.size(); },
                  [&](std::int32_t type, std::int64_t sub, std::size_t at) { return ApplySubtable(r, type, sub, g, at); });
}

}  // namespace orvane::ui
