/*
 * Collects the anchors of a font's GPOS mark attachment lookups into maps by glyph and turns a
 * pair of glyphs into an offset. Build runs ReadGpos twice, for marks on bases and for marks on
 * marks, and the two Try methods query the resulting maps through Versatz. A mark carries one
 * anchor and a class; a base carries a row of anchors indexed by that class.
 */
#include "ui/text/satz/MarkPositioning.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "schriften/OpenTypeLayout.h"

namespace orvane::ui {

using schriften::OpenTypeLayout;

std::shared_ptr<const MarkPositioning> MarkPositioning::Build(const schriften::TrueTypeFont& font,
                                                              const std::vector<std::string>& features) {
    auto m = std::make_shared<MarkPositioning>();
    const auto satz = features.empty() ? std::vector<std::string>{"mark"} : features;
    ReadGpos(font, satz, 4, m->marks_, m->basen_);
    ReadGpos(font, {"mkmk"}, 6, m->mark1_, m->mark2_);
    // Mark-to-mark data is optional: with those maps empty, TryMarkOffset just returns false.
    if (m->marks_.empty() || m->basen_.empty()) return nullptr;
    return m;
}

void MarkPositioning::ReadGpos(const schriften::TrueTypeFont& font, const std::vector<std::string>& features,
                               std::int32_t type, Marks& marks, Basen& basen) {
    const auto it = font.Tables.find("GPOS");
    if (it == font.Tables.end() || it->second.Offset < 0) return;
    const auto r = font.Leser();
    // Subtables may share their arrays: the entries read never exceed what the bytes hold unshared.
    std::int64_t budget = static_cast<std::int64_t>(r.Laenge()) / 2;
    // A mark costs 1 and a base row 1 + klassen, so ten bases with three classes cost 40.
    // Overrunning throws, which ends this pass but keeps the maps.
    auto verbrauche = [&](std::int64_t n) {
        if ((budget -= n) < 0) throw plattform::UngueltigeDaten("GPOS: Mehr Anker als Bytes.");
    };
    // The word at a is the anchor format, which is not read: x and y sit at the same places in
    // each format. Contour point and device adjustments are not applied.
    auto anker = [&](std::int64_t a) { return std::pair<std::int32_t, std::int32_t>{r.S16(a + 2), r.S16(a + 4)}; };
    // Format 1 of mark-to-base and mark-to-mark share their layout.
    auto lies = [&](std::int64_t s) {
        if (r.U16(s) != 1) return;
        const auto markListe = OpenTypeLayout::CoverageListe(r, s + r.U16(s + 2));
        const auto basisListe = OpenTypeLayout::CoverageListe(r, s + r.U16(s + 4));
        const std::int32_t klassen = r.U16(s + 6);
        const std::int64_t ma = s + r.U16(s + 8), ba = s + r.U16(s + 10);
        const std::int32_t nm = r.U16(ma);
        for (std::int32_t i = 0; i < nm && static_cast<std::size_t>(i) < markListe.size(); ++i) {
            const std::int32_t off = r.U16(ma + 4 + 4 * i);
            // A zero offset means no anchor, so this subtable adds nothing for the mark.
            if (off == 0) continue;
            verbrauche(1);
            const auto [x, y] = anker(ma + off);
            marks[markListe[static_cast<std::size_t>(i)]] = {r.U16(ma + 2 + 4 * i), x, y};
        }
        const std::int32_t nb = r.U16(ba);
        r.Pruefe(ba + 2, 2 * static_cast<std::int64_t>(klassen) * std::min<std::int64_t>(nb, static_cast<std::int64_t>(basisListe.size())));
        for (std::int32_t i = 0; i < nb && static_cast<std::size_t>(i) < basisListe.size(); ++i) {
            verbrauche(1 + klassen);
            std::vector<BasisAnker> a(static_cast<std::size_t>(klassen));
            for (std::int32_t k = 0; k < klassen; ++k) {
                // Rows follow one another with klassen offsets each: with three classes, base 2
                // and class 1 is entry 7.
                const std::int32_t off = r.U16(ba + 2 + 2 * (static_cast<std::int64_t>(i) * klassen + k));
                if (off == 0) continue;
                const auto [x, y] = anker(ba + off);
                a[static_cast<std::size_t>(k)] = {x, y, true};
            }
            basen[basisListe[static_cast<std::size_t>(i)]] = std::move(a);
        }
    };
    try {
        const std::int64_t t = it->second.Offset;
        const std::int64_t liste = t + r.U16(t + 8);
        const auto lookups = OpenTypeLayout::FeatureLookups(
            r, t, [&](const std::string& tag) { return std::find(features.begin(), features.end(), tag) != features.end(); });
        for (std::int32_t index : lookups) {
            const std::int64_t l = OpenTypeLayout::LookupOffset(r, liste, index);
            if (l < 0) continue;
            const std::int32_t typ = r.U16(l), n = r.U16(l + 4);
            for (std::int32_t i = 0; i < n; ++i) {
                const std::int64_t s = l + r.U16(l + 6 + 2 * i);
                // An extension subtable (type 9) names the wrapped type at s + 2 and holds a
                // 32-bit offset counted from its own start.
                if (typ == type) lies(s);
                else if (typ == 9 && r.U16(s + 2) == type) lies(s + r.U32(s + 4));
            }
        }
    } catch (const plattform::Fehler&) {
        // The maps keep what was read.
    } catch (const std::bad_alloc&) {
    }
}

// Both offsets are 0 on failure. A base anchor at (300, 700) and a mark anchor at (120, 500) give
// dx 180 and dy 200, the shift in font units that lays one on the other.
bool MarkPositioning::Versatz(const Marks& marks, const Basen& basen, std::int32_t basis, std::int32_t mark,
                              std::int32_t& dx, std::int32_t& dy) {
    dx = dy = 0;
    const auto m = marks.find(mark);
    const auto b = basen.find(basis);
    if (m == marks.end() || b == basen.end()) return false;
    const auto k = static_cast<std::size_t>(m->second.Klasse);
    // The base may have no anchor for the class: its row can be too short, or the slot was left
    // with Da false.
    if (k >= b->second.size() || !b->second[k].Da) return false;
    dx = b->second[k].X - m->second.X;
    dy = b->second[k].Y - m->second.Y;
    return true;
}

bool MarkPositioning::TryOffset(std::int32_t base, std::int32_t mark, std::int32_t& dx, std::int32_t& dy) const {
    return Versatz(marks_, basen_, base, mark, dx, dy);
}

bool MarkPositioning::TryMarkOffset(std::int32_t previousMark, std::int32_t mark, std::int32_t& dx, std::int32_t& dy) const {
    return Versatz(mark1_, mark2_, previousMark, mark, dx, dy);
}

}  // namespace orvane::ui
