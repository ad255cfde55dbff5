/*
 * Font bytes are assembled from the bottom up. Coverage, class and anchor builders feed the
 * subtable builders, Layout wraps finished subtables into lookups and features, and the results
 * travel as tagged tables in a Bauplan to BaueBytes, which adds the basic tables, and Baue, which
 * parses the whole. Nearly every builder writes its fixed fields first with zeros as offset slots,
 * then appends the children and patches the slots. Offsets hold 16 bits, so a child must start
 * less than 64 KiB after its base. Glyph order is mostly left to the caller, and nothing here
 * validates it.
 */
#pragma once

// Small synthetic fonts for the shaping tests, written with the sfnt writer: a character map,
// advances, vertical metrics and hand-built GSUB, GPOS, GDEF and kern tables. Every subtable
// builder returns self-contained bytes whose offsets are relative to its own start.

#include <array>
#include <cstdint>
#include <tuple>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "plattform/BigEndianLeser.h"
#include "schriften/SfntWriter.h"
#include "schriften/TrueTypeFont.h"

namespace orvane::attrappen {

using Bytes = std::vector<std::uint8_t>;

inline const std::filesystem::path kFonts = "/usr/share/fonts/truetype";
inline const std::filesystem::path kDejaVu = kFonts / "dejavu/DejaVuSans.ttf";
// Noto("NotoSans") gives /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf.
inline std::filesystem::path Noto(const std::string& name) { return kFonts / "noto" / (name + "-Regular.ttf"); }

// Big-endian, and signed values come out in two's complement: -200 is written as FF 38. Bits above
// the lower 16 are dropped without notice.
inline void U16(Bytes& b, std::int32_t v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}
inline void U32(Bytes& b, std::uint32_t v) {
    U16(b, static_cast<std::int32_t>(v >> 16));
    U16(b, static_cast<std::int32_t>(v & 0xFFFF));
}
// Overwrites in place and never grows the buffer, so the slot at `at` must have been written
// before.
inline void Setze16(Bytes& b, std::size_t at, std::int32_t v) { plattform::SchreibeU16(b.data() + at, static_cast<std::uint32_t>(v)); }
inline void Haenge(Bytes& b, const Bytes& t) { b.insert(b.end(), t.begin(), t.end()); }
// Appends `t` and writes its offset (relative to `basis`) into the 16-bit slot at `slot`.
inline void Anhaengen(Bytes& b, std::size_t slot, std::size_t basis, const Bytes& t) {
    // The size is read before the append because at that moment it is the position where `t` will
    // start.
    Setze16(b, slot, static_cast<std::int32_t>(b.size() - basis));
    Haenge(b, t);
}

// Format 1, a plain glyph list. OpenType wants it ascending and uses the position as coverage
// index; the list is written as given, so callers must pass it sorted, in step with their parallel
// arrays.
inline Bytes Coverage(const std::vector<std::int32_t>& glyphen) {
    Bytes b;
    U16(b, 1);
    U16(b, static_cast<std::int32_t>(glyphen.size()));
    for (auto g : glyphen) U16(b, g);
    return b;
}

// Class definition format 2, one range per glyph.
inline Bytes ClassDef(const std::map<std::int32_t, std::int32_t>& klassen) {
    Bytes b;
    U16(b, 2);
    U16(b, static_cast<std::int32_t>(klassen.size()));
    // Start and end of the range are the same glyph. The map iterates in ascending order, as the
    // format requires; glyphs not listed have class 0.
    for (auto [g, k] : klassen) U16(b, g), U16(b, g), U16(b, k);
    return b;
}

// A table of subtables with 16-bit offsets: head fields, then one offset per child.
inline Bytes MitKindern(Bytes kopf, const std::vector<Bytes>& kinder) {
    // `kopf` must already end with the child count, which is not written here. All slots are
    // reserved before the first child, since they have to lie together: a head of 6 bytes with two
    // children of 4 bytes gets slots at 6 and 8 and children at 10 and 14.
    const std::size_t slots = kopf.size();
    for (std::size_t i = 0; i < kinder.size(); ++i) U16(kopf, 0);
    for (std::size_t i = 0; i < kinder.size(); ++i) Anhaengen(kopf, slots + 2 * i, 0, kinder[i]);
    return kopf;
}

inline Bytes SingleSubst2(const std::vector<std::pair<std::int32_t, std::int32_t>>& paare) {
    std::vector<std::int32_t> von;
    Bytes b;
    U16(b, 2);
    // Slot of the coverage offset, patched once the substitutes are written and the end of the
    // array is known.
    U16(b, 0);
    U16(b, static_cast<std::int32_t>(paare.size()));
    // Substitute i belongs to coverage index i, so both lists are filled in one pass; the pairs
    // must ascend by their first glyph.
    for (auto [a, z] : paare) von.push_back(a), U16(b, z);
    Anhaengen(b, 2, 0, Coverage(von));
    return b;
}

inline Bytes SingleSubst1(std::int32_t glyph, std::int32_t delta) {
    Bytes b;
    U16(b, 1);
    // The coverage follows the three 16-bit fields directly, hence the constant offset 6.
    U16(b, 6);
    // The delta is added to the glyph number modulo 65536: glyph 10 with delta -3 becomes 7.
    U16(b, delta);
    Haenge(b, Coverage({glyph}));
    return b;
}

inline Bytes MultipleSubst(std::int32_t glyph, const std::vector<std::int32_t>& folge) {
    Bytes seq;
    U16(seq, static_cast<std::int32_t>(folge.size()));
    for (auto g : folge) U16(seq, g);
    Bytes b;
    U16(b, 1);
    U16(b, 0);
    U16(b, 1);
    U16(b, 0);
    // The header takes 8 bytes and a coverage of one glyph 6, so the coverage lands at 8 and the
    // sequence at 14.
    Anhaengen(b, 2, 0, Coverage({glyph}));
    Anhaengen(b, 6, 0, seq);
    return b;
}

// `Teile` must not be empty, because LigatureSubst groups by its first element.
struct Ligatur {
    std::vector<std::int32_t> Teile;  // all components, the first included
    std::int32_t Glyph;
};
// Ligature substitution format 1; ligatures of one first glyph in the given order.
inline Bytes LigatureSubst(const std::vector<Ligatur>& ligaturen) {
    // The map sorts the first glyphs for the coverage, while each group keeps the caller's order.
    // That order matters, as the first matching ligature wins: list f f i before f f, or the
    // longer one is never reached.
    std::map<std::int32_t, std::vector<Ligatur>> nachErstem;
    for (const auto& l : ligaturen) nachErstem[l.Teile[0]].push_back(l);
    std::vector<std::int32_t> erste;
    std::vector<Bytes> sets;
    for (const auto& [g, ls] : nachErstem) {
        erste.push_back(g);
        std::vector<Bytes> eintraege;
        for (const auto& l : ls) {
            Bytes e;
            U16(e, l.Glyph);
            // The count includes the first component, but only the others follow, since the
            // coverage already names the first: f f i writes 3 and then two glyphs.
            U16(e, static_cast<std::int32_t>(l.Teile.size()));
            for (std::size_t k = 1; k < l.Teile.size(); ++k) U16(e, l.Teile[k]);
            eintraege.push_back(e);
        }
        Bytes kopf;
        U16(kopf, static_cast<std::int32_t>(eintraege.size()));
        sets.push_back(MitKindern(kopf, eintraege));
    }
    Bytes kopf;
    U16(kopf, 1);
    U16(kopf, 0);
    U16(kopf, static_cast<std::int32_t>(sets.size()));
    Bytes b = MitKindern(kopf, sets);
    // The set offsets written by MitKindern stay valid, because the coverage is appended behind
    // all sets.
    Anhaengen(b, 2, 0, Coverage(erste));
    return b;
}

// Chaining context format 3 (GSUB type 6 or GPOS type 8): one glyph per coverage.
inline Bytes ChainFormat3(const std::vector<std::int32_t>& rueck, const std::vector<std::int32_t>& ein,
                          const std::vector<std::int32_t>& vor, const std::vector<std::pair<std::int32_t, std::int32_t>>& records) {
    Bytes b;
    U16(b, 3);
    // Remembers positions, not pointers, since `b` may reallocate as it grows. The coverages can
    // only follow after the records, when all fixed fields are in place.
    std::vector<std::pair<std::size_t, std::int32_t>> slots;
    // The lists are written as given. The format counts the backtrack outward from the input, so
    // `rueck` starts with the glyph nearest to it.
    for (const auto* liste : {&rueck, &ein, &vor}) {
        U16(b, static_cast<std::int32_t>(liste->size()));
        for (auto g : *liste) slots.push_back({b.size(), g}), U16(b, 0);
    }
    U16(b, static_cast<std::int32_t>(records.size()));
    // `folge` is a position within `ein`, `lookup` an index into the lookup list of the same
    // table.
    for (auto [folge, lookup] : records) U16(b, folge), U16(b, lookup);
    for (auto [slot, g] : slots) Anhaengen(b, slot, 0, Coverage({g}));
    return b;
}

struct ValueRecord {
    std::int32_t XPlacement = 0, YPlacement = 0, XAdvance = 0;
};
// Writes just the fields whose bit is set, in bit order, so the record's length follows from
// `format`: 5 gives XPlacement and XAdvance, 4 bytes. Bits above 8 would announce fields that are
// not written here.
inline void Werte(Bytes& b, std::int32_t format, const ValueRecord& v) {
    if (format & 1) U16(b, v.XPlacement);
    if (format & 2) U16(b, v.YPlacement);
    if (format & 4) U16(b, v.XAdvance);
    if (format & 8) U16(b, 0);  // YAdvance: read over, never applied
}

inline Bytes SinglePos2(std::int32_t format, const std::vector<std::pair<std::int32_t, ValueRecord>>& werte) {
    Bytes b;
    U16(b, 2);
    U16(b, 0);
    U16(b, format);
    U16(b, static_cast<std::int32_t>(werte.size()));
    std::vector<std::int32_t> g;
    // All records share one format, and a field left out of it is lost even if set in `v`. The
    // glyphs must be ascending for the coverage.
    for (const auto& [glyph, v] : werte) g.push_back(glyph), Werte(b, format, v);
    Anhaengen(b, 2, 0, Coverage(g));
    return b;
}

// Pair adjustment format 1 with x advances in the first value record only.
inline Bytes PairPos1(const std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>>& paare) {
    std::map<std::int32_t, std::vector<std::pair<std::int32_t, std::int32_t>>> nachErstem;
    // First glyphs are sorted by the map, but second glyphs stay in the given order; pass them
    // ascending, as the format expects within a set.
    for (auto [a, z, v] : paare) nachErstem[a].push_back({z, v});
    std::vector<std::int32_t> erste;
    std::vector<Bytes> sets;
    for (const auto& [a, liste] : nachErstem) {
        erste.push_back(a);
        Bytes s;
        U16(s, static_cast<std::int32_t>(liste.size()));
        for (auto [z, v] : liste) U16(s, z), U16(s, v);
        sets.push_back(s);
    }
    Bytes kopf;
    U16(kopf, 1);
    U16(kopf, 0);
    // Value format 4 is XAdvance alone, and the 0 after it leaves the second glyph without a
    // value, so each pair record is just glyph and advance.
    U16(kopf, 4);
    U16(kopf, 0);
    U16(kopf, static_cast<std::int32_t>(sets.size()));
    Bytes b = MitKindern(kopf, sets);
    Anhaengen(b, 2, 0, Coverage(erste));
    return b;
}

// Pair adjustment format 2: classes and a value matrix of x advances.
inline Bytes PairPos2(const std::vector<std::int32_t>& coverage, const std::map<std::int32_t, std::int32_t>& klassen1,
                      const std::map<std::int32_t, std::int32_t>& klassen2, const std::vector<std::vector<std::int32_t>>& matrix) {
    Bytes b;
    U16(b, 2);
    U16(b, 0);
    U16(b, 4);
    U16(b, 0);
    U16(b, 0);
    U16(b, 0);
    // Rows and columns are the classes of the first and second glyph, class 0 included. The column
    // count comes from row 0, so all rows must have its length. A 2 by 2 matrix puts 8 bytes of
    // values behind the 16-byte header and the coverage at 24.
    U16(b, static_cast<std::int32_t>(matrix.size()));
    U16(b, static_cast<std::int32_t>(matrix.empty() ? 0 : matrix[0].size()));
    for (const auto& zeile : matrix)
        for (auto v : zeile) U16(b, v);
    Anhaengen(b, 2, 0, Coverage(coverage));
    Anhaengen(b, 8, 0, ClassDef(klassen1));
    Anhaengen(b, 10, 0, ClassDef(klassen2));
    return b;
}

inline Bytes Anker(std::int32_t x, std::int32_t y) {
    Bytes b;
    U16(b, 1);
    U16(b, x);
    U16(b, y);
    return b;
}

// `Klasse` selects the column in BasisEintrag::Anker and must be below the number of columns.
struct MarkEintrag {
    std::int32_t Glyph, Klasse, X, Y;
};
struct BasisEintrag {
    std::int32_t Glyph;
    std::vector<std::pair<std::int32_t, std::int32_t>> Anker;  // one per class
};
// Mark-to-base (type 4) or mark-to-mark (type 6), format 1, one mark class per anchor column.
inline Bytes MarkAttach(const std::vector<MarkEintrag>& marks, const std::vector<BasisEintrag>& basen) {
    // The first base fixes the number of classes; every further base needs at least that many
    // anchors, as the loops below index by it.
    const std::int32_t klassen = basen.empty() ? 1 : static_cast<std::int32_t>(basen[0].Anker.size());
    Bytes ma;
    U16(ma, static_cast<std::int32_t>(marks.size()));
    for (std::size_t i = 0; i < marks.size(); ++i) U16(ma, marks[i].Klasse), U16(ma, 0);
    // A mark record is class and anchor offset, 4 bytes behind a 2-byte count, so the offset of
    // mark i sits at 4 + 4 * i.
    for (std::size_t i = 0; i < marks.size(); ++i) Anhaengen(ma, 4 + 4 * i, 0, Anker(marks[i].X, marks[i].Y));
    Bytes ba;
    U16(ba, static_cast<std::int32_t>(basen.size()));
    for (std::size_t i = 0; i < basen.size(); ++i)
        for (std::int32_t k = 0; k < klassen; ++k) U16(ba, 0);
    for (std::size_t i = 0; i < basen.size(); ++i)
        for (std::int32_t k = 0; k < klassen; ++k) {
            auto [x, y] = basen[i].Anker[static_cast<std::size_t>(k)];
            // The slots form a matrix by base and class behind the count: with two classes, base 1
            // and class 0 use slot 2 + 2 * 2 = 6.
            Anhaengen(ba, 2 + 2 * (i * static_cast<std::size_t>(klassen) + static_cast<std::size_t>(k)), 0, Anker(x, y));
        }
    std::vector<std::int32_t> mg, bg;
    for (const auto& m : marks) mg.push_back(m.Glyph);
    for (const auto& bb : basen) bg.push_back(bb.Glyph);
    Bytes b;
    U16(b, 1);
    U16(b, 0);
    U16(b, 0);
    // The class count sits at 6, between the coverage slots at 2 and 4 and the array slots at 8
    // and 10.
    U16(b, klassen);
    U16(b, 0);
    U16(b, 0);
    Anhaengen(b, 2, 0, Coverage(mg));
    Anhaengen(b, 4, 0, Coverage(bg));
    Anhaengen(b, 8, 0, ma);
    Anhaengen(b, 10, 0, ba);
    return b;
}

struct Lookup {
    std::int32_t Type;
    std::vector<Bytes> Subtabellen;
};
// `Tag` must have exactly four characters, since Layout reckons with records of 6 bytes. `Lookups`
// are indexes into the list of lookups given to Layout.
struct Feature {
    std::string Tag;
    std::vector<std::int32_t> Lookups;
};
// A GSUB or GPOS table: empty ScriptList, the features, the lookups (flag 0).
inline Bytes Layout(const std::vector<Feature>& features, const std::vector<Lookup>& lookups) {
    Bytes b;
    U32(b, 0x00010000);
    // The ScriptList starts right behind the 10-byte header; the slots at 6 and 8 are patched when
    // the feature and lookup lists begin.
    U16(b, 10);
    U16(b, 0);
    U16(b, 0);
    U16(b, 0);  // ScriptList: no scripts
    Setze16(b, 6, static_cast<std::int32_t>(b.size()));
    const std::size_t fl = b.size();
    U16(b, static_cast<std::int32_t>(features.size()));
    for (const auto& f : features) {
        for (char c : f.Tag) b.push_back(static_cast<std::uint8_t>(c));
        U16(b, 0);
    }
    for (std::size_t i = 0; i < features.size(); ++i) {
        Bytes f;
        U16(f, 0);
        U16(f, static_cast<std::int32_t>(features[i].Lookups.size()));
        for (auto l : features[i].Lookups) U16(f, l);
        // Skips the count, i records and the tag of this one. Feature offsets count from the start
        // of the feature list, not of the table, hence `fl` as basis.
        Anhaengen(b, fl + 2 + 6 * i + 4, fl, f);
    }
    Setze16(b, 8, static_cast<std::int32_t>(b.size()));
    const std::size_t ll = b.size();
    U16(b, static_cast<std::int32_t>(lookups.size()));
    for (std::size_t i = 0; i < lookups.size(); ++i) U16(b, 0);
    for (std::size_t i = 0; i < lookups.size(); ++i) {
        Bytes kopf;
        U16(kopf, lookups[i].Type);
        U16(kopf, 0);
        U16(kopf, static_cast<std::int32_t>(lookups[i].Subtabellen.size()));
        // Two bases are at work: subtable offsets count from their lookup, as MitKindern writes
        // them, and the lookup's offset counts from `ll`.
        Anhaengen(b, ll + 2 + 2 * i, ll, MitKindern(kopf, lookups[i].Subtabellen));
    }
    return b;
}

// The classes are those of OpenType: 1 base, 2 ligature, 3 mark, 4 component. The class definition
// follows the 12-byte header; the other three offsets stay 0, meaning absent.
inline Bytes Gdef(const std::map<std::int32_t, std::int32_t>& klassen) {
    Bytes b;
    U32(b, 0x00010000);
    U16(b, 12);
    U16(b, 0), U16(b, 0), U16(b, 0);
    Haenge(b, ClassDef(klassen));
    return b;
}

// A version 0 'kern' table with one horizontal format 0 subtable.
inline Bytes Kern(const std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>>& paare) {
    Bytes b;
    U16(b, 0);
    U16(b, 1);
    U16(b, 0);
    // 6 bytes of subtable header, 8 of format 0 header and 6 per pair: two pairs give 26.
    U16(b, static_cast<std::int32_t>(14 + 6 * paare.size()));
    U16(b, 0x0001);
    U16(b, static_cast<std::int32_t>(paare.size()));
    // The binary search fields stay 0, so a reader has to go by the pair count. Pairs are written
    // as given and should ascend by left, then right glyph.
    U16(b, 0), U16(b, 0), U16(b, 0);
    for (auto [l, r, v] : paare) U16(b, l), U16(b, r), U16(b, v);
    return b;
}

// A font of `advances.size()` glyphs with the character map `cmap` and further tables.
struct Bauplan {
    // Code point to glyph number.
    std::map<std::int32_t, std::int32_t> Cmap = {};
    std::vector<std::int32_t> Advances = {};
    // BaueBytes appends its own head, hhea, maxp, hmtx and cmap without looking for the same tags
    // here.
    std::vector<schriften::SfntWriter::Tabelle> Tabellen = {};
    std::int32_t UnitsPerEm = 1000;
    std::int32_t Ascender = 800, Descender = -200;
    // Glyph boxes (xMin, yMin, xMax, yMax) for a glyf table; none: no outlines.
    std::vector<std::array<std::int32_t, 4>> Boxen = {};
    std::int32_t MacStyle = 0, LineGap = 0;
};

inline Bytes Cmap12(const std::map<std::int32_t, std::int32_t>& m) {
    Bytes b;
    U16(b, 0);
    U16(b, 1);
    U16(b, 3), U16(b, 10);
    // The subtable follows the 4-byte header and the single 8-byte encoding record.
    U32(b, 12);
    U16(b, 12), U16(b, 0);
    U32(b, static_cast<std::uint32_t>(16 + 12 * m.size()));
    U32(b, 0);
    U32(b, static_cast<std::uint32_t>(m.size()));
    // One group per code point, start and end alike; the map supplies the ascending order the
    // format needs.
    for (auto [cp, g] : m) U32(b, static_cast<std::uint32_t>(cp)), U32(b, static_cast<std::uint32_t>(cp)), U32(b, static_cast<std::uint32_t>(g));
    return b;
}

// The sfnt bytes of the plan.
inline Bytes BaueBytes(const Bauplan& p) {
    // Fields not set below stay 0. In head that includes the loca format, where 0 means short
    // offsets, which the loca table below relies on.
    Bytes head(54, 0), hhea(36, 0), maxp(6, 0), hmtx;
    Setze16(head, 18, p.UnitsPerEm);
    Setze16(head, 44, p.MacStyle);
    Setze16(hhea, 8, p.LineGap);
    Setze16(hhea, 4, p.Ascender);
    Setze16(hhea, 6, p.Descender);
    // As many metrics as glyphs, so hmtx holds an advance and a zero side bearing for each and no
    // shortened tail.
    Setze16(hhea, 34, static_cast<std::int32_t>(p.Advances.size()));
    Setze16(maxp, 4, static_cast<std::int32_t>(p.Advances.size()));
    for (auto a : p.Advances) U16(hmtx, a), U16(hmtx, 0);
    auto tabellen = p.Tabellen;
    tabellen.emplace_back("head", head);
    tabellen.emplace_back("hhea", hhea);
    tabellen.emplace_back("maxp", maxp);
    tabellen.emplace_back("hmtx", hmtx);
    tabellen.emplace_back("cmap", Cmap12(p.Cmap));
    if (!p.Boxen.empty()) {
        Bytes glyf, loca;
        for (const auto& box : p.Boxen) {
            // Short loca entries hold half the offset. Each glyph takes 12 bytes (no contours, the
            // box, a zero), so two boxes give 0, 6 and 12. `Boxen` should have one entry per
            // advance, since maxp counts the advances.
            U16(loca, static_cast<std::int32_t>(glyf.size() / 2));
            U16(glyf, 0);
            for (auto v : box) U16(glyf, v);
            U16(glyf, 0);
        }
        // The closing entry marks the end of the last glyph; loca has one entry more than there
        // are glyphs.
        U16(loca, static_cast<std::int32_t>(glyf.size() / 2));
        tabellen.emplace_back("glyf", glyf);
        tabellen.emplace_back("loca", loca);
    }
    return schriften::SfntWriter::Write(0x00010000, tabellen);
}

inline schriften::TrueTypeFont::Zeiger Baue(const Bauplan& p) {
    return schriften::TrueTypeFont::ParseOwnedSfnt(BaueBytes(p));
}

}  // namespace orvane::attrappen
