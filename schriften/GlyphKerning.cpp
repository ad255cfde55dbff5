/*
 * Collects horizontal pair adjustments from a font's GPOS and kern tables and answers queries for
 * one ordered glyph pair. Build lets the nested reader fill a fresh object, GPOS first, and hands
 * it out as const once reading has ended. Explicit pairs go into a hash map under a packed key,
 * while class-based subtables stay as matrices with their coverage and class maps. Between asks
 * the map first and then walks the matrices in reading order. Zero adjustments count as no entry
 * on both sides, so a lookup that finds nothing and one that finds zero give the same result.
 */
#include "schriften/GlyphKerning.h"

#include <algorithm>
#include <bit>

#include "plattform/Fehler.h"
#include "schriften/OpenTypeLayout.h"

namespace orvane::schriften {

using plattform::BigEndianLeser;

namespace {

// The left glyph takes the upper 16 bits and the right glyph the lower; the mask keeps a wider
// right id from spilling into the left half. Pair (3, 5) becomes 0x00030005.
std::uint32_t Schluessel(std::int32_t links, std::int32_t rechts) {
    return (static_cast<std::uint32_t>(links) << 16) | static_cast<std::uint32_t>(rechts & 0xFFFF);
}

// Each set format bit stands for one 16-bit field, so 0x0005 gives a record of 4 bytes.
std::int64_t RecordSize(std::uint32_t format) { return 2 * std::popcount(format & 0xFFFFu); }

// Byte position of XAdvance inside a value record, or -1 without one.
std::int64_t XAdvanceStelle(std::uint32_t format) {
    if ((format & 0x0004) == 0) return -1;
    // Fields are stored in bit order, so the fields of the two lower bits come before XAdvance.
    // For 0x0005 one of them is present and XAdvance sits at byte 2.
    return 2 * std::popcount(format & 0x0003u);
}

}  // namespace

std::ostream& operator<<(std::ostream& aus, const GlyphKerning::ClassPairs& c) {
    return aus << "ClassPairs { Coverage = Liste, Class1 = Tabelle, Class2 = Tabelle, Class1Count = " << c.Class1Count
               << ", Class2Count = " << c.Class2Count << ", Values = Liste }";
}

struct GlyphKerning::Leser {
    const TrueTypeFont& font;
    GlyphKerning& k;
    // Initialised from font, so it must stay declared after it.
    BigEndianLeser r = font.Leser();
    std::int64_t budget = 0;  // pairs the GPOS table could hold unshared

    void Gpos(std::int64_t t, std::int64_t laenge) {
        // Taking the smaller of the two lengths keeps an overstated table length from raising the
        // limit. The budget is shared by all format 1 subtables: 1000 bytes allow 500 stored
        // pairs.
        budget = std::min<std::int64_t>(laenge, static_cast<std::int64_t>(r.Laenge())) / 2;
        const std::int64_t liste = t + r.U16(t + 8);
        for (std::int32_t index : OpenTypeLayout::FeatureLookups(r, t, [](const std::string& s) { return s == "kern"; })) {
            const std::int64_t l = OpenTypeLayout::LookupOffset(r, liste, index);
            if (l < 0 || r.U16(l) != 2) continue;
            const std::int32_t n = r.U16(l + 4);
            for (std::int32_t i = 0; i < n; ++i) PairPos(l + r.U16(l + 6 + 2 * i));
        }
    }

    void PairPos(std::int64_t s) {
        const std::int32_t format = r.U16(s);
        const std::uint32_t vf1 = r.U16(s + 4), vf2 = r.U16(s + 6);
        const std::int64_t groesse = RecordSize(vf1) + RecordSize(vf2);
        const std::int64_t xa = XAdvanceStelle(vf1);
        if (format == 1) {
            // The position in this list selects the PairSet, so it must keep its coverage order
            // and may not be sorted here.
            const auto abgedeckt = OpenTypeLayout::CoverageListe(r, s + r.U16(s + 2));
            const std::int32_t sets = r.U16(s + 8);
            for (std::int32_t i = 0; i < sets && static_cast<std::size_t>(i) < abgedeckt.size(); ++i) {
                const std::int64_t p = s + r.U16(s + 10 + 2 * i);
                const std::int32_t n = r.U16(p);
                r.Pruefe(p + 2, n * (2 + groesse));
                if (xa < 0) continue;
                for (std::int32_t j = 0; j < n; ++j) {
                    // A pair record is the second glyph (2 bytes) followed by both value records,
                    // of which only the first one's XAdvance is used.
                    const std::int64_t rec = p + 2 + j * (2 + groesse);
                    const std::int32_t wert = r.S16(rec + 2 + xa);
                    if (wert == 0) continue;
                    if (--budget < 0) throw plattform::UngueltigeDaten("GPOS: Mehr Paare als Bytes.");
                    k.paare_[Schluessel(abgedeckt[static_cast<std::size_t>(i)], r.U16(rec))] = wert;
                }
            }
        } else if (format == 2) {
            ClassPairs c;
            const std::int64_t cd1 = s + r.U16(s + 8), cd2 = s + r.U16(s + 10);
            c.Class1Count = r.U16(s + 12);
            c.Class2Count = r.U16(s + 14);
            const std::int64_t zellen = static_cast<std::int64_t>(c.Class1Count) * c.Class2Count;
            // The matrix lies inside the font before any of it is allocated.
            r.Pruefe(s + 16, zellen * groesse);
            auto werte = std::make_shared<std::vector<std::int32_t>>();
            // An XAdvance implies records of at least 2 bytes, so the range check above covers the
            // allocation. Without one the records may be 0 bytes long and the check says nothing
            // about the cell count, hence no resize.
            if (xa >= 0) {
                werte->resize(static_cast<std::size_t>(zellen));
                for (std::int64_t z = 0; z < zellen; ++z) (*werte)[static_cast<std::size_t>(z)] = r.S16(s + 16 + z * groesse + xa);
            }
            auto liste = OpenTypeLayout::CoverageListe(r, s + r.U16(s + 2));
            // Between uses a binary search on this list. Sorting is harmless here because format 2
            // picks its row by class, not by coverage position.
            std::sort(liste.begin(), liste.end());
            liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
            c.Coverage = std::make_shared<const std::vector<std::int32_t>>(std::move(liste));
            c.Class1 = std::make_shared<const std::vector<std::uint16_t>>(OpenTypeLayout::ClassMap(r, cd1));
            c.Class2 = std::make_shared<const std::vector<std::uint16_t>>(OpenTypeLayout::ClassMap(r, cd2));
            c.Values = std::move(werte);
            k.klassen_.push_back(std::move(c));
        }
    }

    void Kern(std::int64_t t) {
        const std::int32_t n = r.U16(t + 2);
        std::int64_t s = t + 4;
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t laenge = r.U16(s + 2), coverage = r.U16(s + 4);
            // The high byte is the subtable format and bit 0 marks horizontal kerning; other
            // subtables are stepped over.
            if ((coverage >> 8) == 0 && (coverage & 1) != 0) {
                const std::int32_t paare = r.U16(s + 6);
                // The pairs start after 14 bytes of header and take 6 bytes each: left, right,
                // value.
                r.Pruefe(s + 14, 6 * static_cast<std::int64_t>(paare));
                for (std::int32_t j = 0; j < paare; ++j) {
                    const std::int64_t p = s + 14 + 6 * j;
                    const std::int32_t wert = r.S16(p + 4);
                    // try_emplace leaves an existing key alone, which is what lets GPOS pairs and
                    // earlier kern pairs win.
                    if (wert != 0) k.paare_.try_emplace(Schluessel(r.U16(p), r.U16(p + 2)), wert);
                }
            }
            s += laenge == 0 ? 6 : laenge;
        }
    }
};

std::shared_ptr<const GlyphKerning> GlyphKerning::Build(const TrueTypeFont& font) {
    auto k = std::make_shared<GlyphKerning>();
    Leser leser{font, *k};
    try {
        // Both tables share one try block, so the order decides precedence and also what has been
        // stored when damage stops the reading.
        if (auto it = font.Tables.find("GPOS"); it != font.Tables.end()) leser.Gpos(it->second.Offset, it->second.Length);
        if (auto it = font.Tables.find("kern"); it != font.Tables.end()) leser.Kern(it->second.Offset);
    } catch (const plattform::UngueltigeDaten&) {
        // Damage ends the reading; what was stored stays.
    } catch (const std::bad_alloc&) {
    }
    if (!k->HasAny()) return nullptr;
    return k;
}

std::int32_t GlyphKerning::Between(std::int32_t left, std::int32_t right) const {
    if (auto it = paare_.find(Schluessel(left, right)); it != paare_.end()) return it->second;
    for (const auto& c : klassen_) {
        if (!std::binary_search(c.Coverage->begin(), c.Coverage->end(), left)) continue;
        auto klasse = [](const std::vector<std::uint16_t>& m, std::int32_t g) -> std::int32_t {
            // Glyphs outside the class map belong to class 0, which is a regular row or column of
            // the matrix.
            return g >= 0 && static_cast<std::size_t>(g) < m.size() ? m[static_cast<std::size_t>(g)] : 0;
        };
        const std::int32_t c1 = klasse(*c.Class1, left), c2 = klasse(*c.Class2, right);
        if (c1 >= c.Class1Count || c2 >= c.Class2Count || c.Values->empty()) continue;
        // Rows belong to the left class: with 3 columns, classes 2 and 1 address cell 2 * 3 + 1 =
        // 7.
        const std::int32_t v = (*c.Values)[static_cast<std::size_t>(c1) * static_cast<std::size_t>(c.Class2Count) +
                                           static_cast<std::size_t>(c2)];
        // A zero cell does not end the search; a later subtable covering the same left glyph may
        // still supply a value.
        if (v != 0) return v;
    }
    return 0;
}

}  // namespace orvane::schriften
