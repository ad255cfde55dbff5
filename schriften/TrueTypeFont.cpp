#include "schriften/TrueTypeFont.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "schriften/SfntWriter.h"
#include "schriften/Woff2Font.h"
#include "schriften/WoffFont.h"

namespace orvane::schriften {

using plattform::BigEndianLeser;
using plattform::UngueltigeDaten;

namespace {

constexpr std::int64_t kCmapGrenze = 0x40000;  // visited code points per subtable

std::string LiesTag(std::span<const std::uint8_t> b, std::size_t p) {
    std::string tag(4, '?');
    for (std::size_t k = 0; k < 4; ++k)
        if (b[p + k] < 0x80) tag[k] = static_cast<char>(b[p + k]);
    return tag;
}

void Utf8Anhaengen(std::string& aus, std::uint32_t c) {
    if (c < 0x80) {
        aus += static_cast<char>(c);
    } else if (c < 0x800) {
        aus += static_cast<char>(0xC0 | (c >> 6));
        aus += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        aus += static_cast<char>(0xE0 | (c >> 12));
        aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        aus += static_cast<char>(0xF0 | (c >> 18));
        aus += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        aus += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Trims white space, then NULs, at both ends (on the decoded code points).
std::string Trimme(const std::vector<std::uint32_t>& zeichen) {
    auto leer = [](std::uint32_t c) {
        return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
               (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
               c == 0x205F || c == 0x3000;
    };
    std::size_t a = 0, e = zeichen.size();
    while (a < e && leer(zeichen[a])) ++a;
    while (e > a && leer(zeichen[e - 1])) --e;
    while (a < e && zeichen[a] == 0) ++a;
    while (e > a && zeichen[e - 1] == 0) --e;
    std::string aus;
    for (std::size_t i = a; i < e; ++i) Utf8Anhaengen(aus, zeichen[i]);
    return aus;
}

// Reads one subtable in the order it visits code points, at most kCmapGrenze of them. Ranges
// whose glyphs follow from their code points (format 12 groups, format 4 segments without a
// glyph array) are stored as ranges, clipped to the glyphs the font has; the rest one by one.
class CmapLeser {
public:
    CmapLeser(std::span<const std::uint8_t> b, std::int32_t glyphCount, Zeichenzuordnung::Bauer& m)
        : r_(TrueTypeFont::Leser(b)), glyphCount_(glyphCount), map_(m) {}

    void Lies(std::int64_t p) {
        switch (r_.U16(p)) {
            case 0: Format0(p); break;
            case 2: Format2(p); break;
            case 4: Format4(p); break;
            case 6: Format6(p); break;
            case 12: Format12(p); break;
            default: break;
        }
    }

private:
    struct Voll {};

    // Glyph ids outside the font are never stored: an id of 2^31 or more would turn negative.
    void Speichere(std::int64_t c, std::int64_t g) {
        if (g >= 0 && g < glyphCount_) map_.Setze(static_cast<std::int32_t>(c), static_cast<std::int32_t>(g));
    }
    // Code points erster..letzter to glyph g >= 0, g + 1, ...; those whose glyph is not below
    // glyphCount are left out.
    void SpeichereBereich(std::int64_t erster, std::int64_t letzter, std::int64_t g) {
        letzter = std::min(letzter, erster + (glyphCount_ - 1 - g));
        map_.SetzeBereich(erster, letzter, g);
    }
    void Besucht() {
        if (++besucht_ > kCmapGrenze) throw Voll{};
    }
    // Counts the visits of n code points at once: how many of them fit before the scan stops.
    std::int64_t Besuche(std::int64_t n) {
        const std::int64_t frei = std::max<std::int64_t>(0, kCmapGrenze - besucht_);
        besucht_ += std::min(n, frei + 1);
        return std::min(n, frei);
    }

    void Format0(std::int64_t p) {
        if (!r_.Passt(p, 262)) throw UngueltigeDaten("sfnt: cmap Format 0 zu kurz.");
        for (int c = 0; c < 256; ++c) {
            const std::uint8_t g = r_.U8(p + 6 + c);
            if (g != 0) Speichere(c, g);
        }
    }

    void Format2(std::int64_t p) {
        try {
            for (int j = 0; j < 256; ++j) {
                const std::int64_t k = r_.U16(p + 6 + 2 * j);
                const std::int64_t sh = p + 518 + (k / 8) * 8;
                const std::int64_t firstCode = r_.U16(sh);
                const std::int64_t entryCount = r_.U16(sh + 2);
                const std::int64_t idDelta = r_.S16(sh + 4);
                const std::int64_t idRangeOffset = r_.U16(sh + 6);
                auto eintrag = [&](std::int64_t code, std::int64_t i) {
                    Besucht();
                    const std::int64_t v = r_.U16(sh + 6 + idRangeOffset + 2 * i);
                    if (v != 0) Speichere(code, (v + idDelta) & 0xFFFF);
                };
                if (k / 8 != 0) {
                    for (std::int64_t i = 0; i < entryCount; ++i) eintrag(j * 256 + firstCode + i, i);
                } else if (firstCode <= j && j < firstCode + entryCount) {
                    eintrag(j, j - firstCode);
                }
            }
        } catch (const Voll&) {
        }
    }

    void Format4(std::int64_t p) {
        const std::int64_t segX2 = r_.U16(p + 6);
        for (std::int64_t s = 0; s < segX2 / 2; ++s) {
            const std::int64_t end = r_.U16(p + 14 + 2 * s);
            const std::int64_t start = r_.U16(p + 16 + segX2 + 2 * s);
            const std::int64_t delta = r_.S16(p + 16 + 2 * segX2 + 2 * s);
            const std::int64_t rangePos = p + 16 + 3 * segX2 + 2 * s;
            const std::int64_t range = r_.U16(rangePos);
            // Code points start..min(end, 0xFFFE); the scan stops inside the segment when full.
            const std::int64_t anzahl = std::max<std::int64_t>(0, std::min<std::int64_t>(end, 0xFFFE) - start + 1);
            const std::int64_t erlaubt = Besuche(anzahl);
            const std::int64_t letzter = start + erlaubt - 1;
            if (range == 0) {
                // Glyph (c + delta) mod 65536: linear between the wraps; glyph 0 is never stored.
                for (std::int64_t a = start; a <= letzter;) {
                    const std::int64_t u = a + delta;
                    const std::int64_t basis = u - (u & 0xFFFF);
                    const std::int64_t e = std::min(letzter, basis + 0xFFFF - delta);
                    const std::int64_t g = u - basis;
                    if (g == 0) SpeichereBereich(a + 1, e, 1);
                    else SpeichereBereich(a, e, g);
                    a = e + 1;
                }
            } else {
                for (std::int64_t c = start; c <= letzter; ++c) {
                    const std::int64_t at = rangePos + range + 2 * (c - start);
                    if (!r_.Passt(at, 2)) break;  // the rest of the segment lies past the end too
                    const std::int64_t v = r_.U16(at);
                    if (v != 0) {
                        const std::int64_t g = (v + delta) & 0xFFFF;
                        if (g != 0) Speichere(c, g);
                    }
                }
            }
            if (erlaubt < anzahl) return;
        }
    }

    void Format6(std::int64_t p) {
        const std::int64_t first = r_.U16(p + 6);
        const std::int64_t count = r_.U16(p + 8);
        try {
            for (std::int64_t i = 0; i < count; ++i) {
                Besucht();
                const std::int64_t v = r_.U16(p + 10 + 2 * i);
                if (v != 0) Speichere(first + i, v);
            }
        } catch (const Voll&) {
        }
    }

    void Format12(std::int64_t p) {
        const std::int64_t groups = r_.U32(p + 12);
        for (std::int64_t i = 0; i < groups; ++i) {
            const std::int64_t g = p + 16 + 12 * i;
            if (!r_.Passt(g, 12)) break;
            const std::int64_t start = r_.U32(g);
            const std::int64_t end = std::min<std::int64_t>(r_.U32(g + 4), 0x10FFFF);
            const std::int64_t glyph = r_.U32(g + 8);
            const std::int64_t anzahl = std::max<std::int64_t>(0, end - start + 1);
            const std::int64_t erlaubt = Besuche(anzahl);
            SpeichereBereich(start, start + erlaubt - 1, glyph);
            if (erlaubt < anzahl) return;
        }
    }

    BigEndianLeser r_;
    std::int32_t glyphCount_;
    Zeichenzuordnung::Bauer& map_;
    std::int64_t besucht_ = 0;
};

}  // namespace

BigEndianLeser TrueTypeFont::Leser(std::span<const std::uint8_t> bytes) {
    return BigEndianLeser(bytes, "sfnt: Lesezugriff jenseits der Datei.");
}

TrueTypeFont::Zeiger TrueTypeFont::Parse(std::span<const std::uint8_t> memory) {
    if (WoffFont::IsWoff(memory)) return ParseOwnedSfnt(WoffFont::Unpack(memory));
    if (Woff2Font::IsWoff2(memory)) return ParseOwnedSfnt(Woff2Font::Unpack(memory));
    return ParseSfnt(memory, 0);
}

TrueTypeFont::Zeiger TrueTypeFont::ParseOwnedSfnt(std::vector<std::uint8_t> bytes) {
    // Unpacked or written bytes are an sfnt: sniffing them again could unpack a second time and
    // leave the font pointing into a buffer nobody owns.
    auto eigene = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    auto font = std::const_pointer_cast<TrueTypeFont>(ParseSfnt(*eigene, 0));
    font->eigene_ = std::move(eigene);
    return font;
}

TrueTypeFont::Zeiger TrueTypeFont::ParseSfnt(std::span<const std::uint8_t> memory, std::int64_t offset) {
    const BigEndianLeser r = Leser(memory);
    if (!r.Passt(offset, 12)) throw UngueltigeDaten("Zu kurz fuer eine sfnt-Datei.");
    auto font = std::make_shared<TrueTypeFont>();
    font->Data = memory;
    font->DirectoryOffset = static_cast<std::int32_t>(offset);
    const std::int64_t numTables = r.U16(offset + 4);
    for (std::int64_t i = 0; i < numTables; ++i) {
        const std::int64_t p = offset + 12 + 16 * i;
        if (!r.Passt(p, 16)) throw UngueltigeDaten("Tabellenverzeichnis abgeschnitten.");
        std::string tag = LiesTag(memory, static_cast<std::size_t>(p));
        const std::uint32_t off = r.U32(p + 8);
        const std::uint32_t len = r.U32(p + 12);
        if (off >= 0x80000000u || len >= 0x80000000u)
            throw UngueltigeDaten("Tabelle '" + tag + "' hat einen ungueltigen Offset/Laenge.");
        font->Tables[std::move(tag)] = TableEntry{static_cast<std::int32_t>(off), static_cast<std::int32_t>(len)};
    }
    auto pflicht = [&](const char* tag) -> std::int64_t {
        auto it = font->Tables.find(tag);
        if (it == font->Tables.end() || it->second.Offset < 0)
            throw UngueltigeDaten(std::string("Pflichttabelle '") + tag + "' fehlt.");
        return it->second.Offset;
    };
    const std::int64_t head = pflicht("head");
    const std::int64_t hhea = pflicht("hhea");
    const std::int64_t maxp = pflicht("maxp");
    font->UnitsPerEm = r.U16(head + 18);
    font->XMin = r.S16(head + 36);
    font->YMin = r.S16(head + 38);
    font->XMax = r.S16(head + 40);
    font->YMax = r.S16(head + 42);
    font->IndexToLocFormat = r.S16(head + 50);
    font->Ascender = r.S16(hhea + 4);
    font->Descender = r.S16(hhea + 6);
    font->NumberOfHMetrics = r.U16(hhea + 34);
    font->GlyphCount = r.U16(maxp + 4);
    if (auto hmtx = font->Tables.find("hmtx"); hmtx != font->Tables.end()) font->hmtx_ = hmtx->second.Offset;
    if (auto glyf = font->Tables.find("glyf"); glyf != font->Tables.end()) font->glyf_ = glyf->second.Offset;
    if (auto loca = font->Tables.find("loca"); loca != font->Tables.end()) font->loca_ = loca->second.Offset;
    if (font->UnitsPerEm == 0) throw UngueltigeDaten("sfnt: unitsPerEm ist 0.");
    auto cmap = font->Tables.find("cmap");
    font->Cmap = BuildCmap(memory, cmap == font->Tables.end() ? -1 : cmap->second.Offset, font->GlyphCount);
    return font;
}

TrueTypeFont::Zeiger TrueTypeFont::ParseCollectionMember(std::span<const std::uint8_t> memory, std::int32_t index) {
    if (memory.size() < 12 || LiesTag(memory, 0) != "ttcf") throw UngueltigeDaten("Keine Schriftsammlung (ttcf).");
    const BigEndianLeser r = Leser(memory);
    const std::int64_t numFonts = r.U32(8);
    if (index < 0 || index >= numFonts || !r.Passt(12 + 4 * std::int64_t{index}, 4))
        throw UngueltigeDaten("Die Sammlung enthaelt keine Schrift Nummer " + std::to_string(index) + ".");
    const std::int64_t offset = r.U32(12 + 4 * std::int64_t{index});
    if (offset < 12 || !r.Passt(offset, 12))
        throw UngueltigeDaten("Das Tabellenverzeichnis liegt ausserhalb der Sammlung.");
    auto font = ParseSfnt(memory, offset);
    for (const auto& [tag, e] : font->Tables)
        if (std::int64_t{e.Offset} + e.Length > static_cast<std::int64_t>(memory.size()))
            throw UngueltigeDaten("Eine Tabelle liegt ausserhalb der Sammlung.");
    return font;
}

TrueTypeFont::Zeiger TrueTypeFont::AsStandalone() const {
    if (DirectoryOffset == 0) return shared_from_this();
    std::vector<SfntWriter::Tabelle> tabellen;
    for (const auto& [tag, e] : Tables) {
        const auto bytes = Leser().Bytes(e.Offset, e.Length);
        tabellen.emplace_back(tag, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    return ParseOwnedSfnt(SfntWriter::Write(Leser().U32(DirectoryOffset), tabellen));
}

std::int32_t TrueTypeFont::AdvanceWidth(std::int32_t glyph) const {
    // The shaper asks for every glyph: the table's place is found once at parse time.
    if (glyph < 0 || glyph >= GlyphCount || !hmtx_ || NumberOfHMetrics == 0) return 0;
    const std::int64_t eintrag = std::min(glyph, NumberOfHMetrics - 1);
    const auto r = Leser();
    const std::int64_t p = *hmtx_ + 4 * eintrag;
    return r.Passt(p, 2) ? r.U16(p) : 0;
}

std::optional<std::int32_t> TrueTypeFont::LeftSideBearing(std::int32_t glyph) const {
    if (glyph < 0 || glyph >= GlyphCount || !hmtx_ || NumberOfHMetrics == 0) return std::nullopt;
    // Full metrics for the first NumberOfHMetrics glyphs, bare bearings for the rest.
    const std::int64_t p = glyph < NumberOfHMetrics ? *hmtx_ + 4 * static_cast<std::int64_t>(glyph) + 2
                                                    : *hmtx_ + 4 * static_cast<std::int64_t>(NumberOfHMetrics) +
                                                          2 * static_cast<std::int64_t>(glyph - NumberOfHMetrics);
    const auto r = Leser();
    if (!r.Passt(p, 2)) return std::nullopt;
    return r.S16(p);
}

bool TrueTypeFont::TryGetTable(const std::string& tag, std::int32_t& offset, std::int32_t& length) const {
    auto it = Tables.find(tag);
    offset = it == Tables.end() ? 0 : it->second.Offset;
    length = it == Tables.end() ? 0 : it->second.Length;
    return it != Tables.end();
}

std::optional<std::string> TrueTypeFont::FamilyName() const {
    auto n = ReadNameRecord(16);
    return n ? n : ReadNameRecord(1);
}

std::optional<std::string> TrueTypeFont::SubfamilyName() const {
    auto n = ReadNameRecord(17);
    return n ? n : ReadNameRecord(2);
}

std::optional<std::string> TrueTypeFont::ReadNameRecord(int nameId) const {
    auto it = Tables.find("name");
    if (it == Tables.end()) return std::nullopt;
    const auto r = Leser();
    const std::int64_t name = it->second.Offset;
    const std::int64_t count = r.U16(name + 2);
    const std::int64_t stringOffset = r.U16(name + 4);
    std::optional<std::string> best;
    int bestRank = 1000;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t p = name + 6 + 12 * i;
        const int platform = r.U16(p);
        const int language = r.U16(p + 4);
        if (r.U16(p + 6) != nameId) continue;
        const std::int64_t laenge = r.U16(p + 8);
        const std::int64_t off = r.U16(p + 10);
        int klasse;
        if (platform == 3) klasse = 0;
        else if (platform == 0) klasse = 1;
        else if (platform == 1) klasse = 2;
        else continue;
        const bool bevorzugt = (platform == 3 && language == 0x0409) || (platform == 1 && language == 0) || platform == 0;
        const int rank = 2 * klasse + (bevorzugt ? 0 : 1);
        const std::int64_t at = name + stringOffset + off;
        if (rank >= bestRank || laenge == 0 || !r.Passt(at, laenge)) continue;
        const auto bytes = r.Bytes(at, laenge);
        std::vector<std::uint32_t> zeichen;
        if (platform == 1) {
            zeichen.assign(bytes.begin(), bytes.end());
        } else {
            for (std::size_t k = 0; k + 1 < bytes.size(); k += 2) {
                std::uint32_t u = (std::uint32_t{bytes[k]} << 8) | bytes[k + 1];
                if (u >= 0xD800 && u < 0xDC00 && k + 3 < bytes.size()) {
                    const std::uint32_t v = (std::uint32_t{bytes[k + 2]} << 8) | bytes[k + 3];
                    if (v >= 0xDC00 && v < 0xE000) {
                        u = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
                        k += 2;
                    }
                }
                if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;  // unpaired surrogate
                zeichen.push_back(u);
            }
        }
        std::string text = Trimme(zeichen);
        if (!text.empty()) {
            best = std::move(text);
            bestRank = rank;
        }
    }
    return best;
}

bool TrueTypeFont::TryGlyphLocation(std::int32_t glyph, std::int32_t& offset, std::int32_t& length) const {
    offset = length = 0;
    if (glyph < 0 || glyph >= GlyphCount || !glyf_ || !loca_) return false;
    // The glyph's entry and the next one, checked against the end once: every outline and box
    // asks for its glyph's place, a composite for each of its components.
    const bool lang = IndexToLocFormat != 0;
    const std::int64_t breite = lang ? 4 : 2;
    const std::int64_t p = *loca_ + breite * glyph;
    const auto r = Leser();
    if (!r.Passt(p, 2 * breite)) return false;
    const std::int64_t start = lang ? std::int64_t{r.U32(p)} : 2 * std::int64_t{r.U16(p)};
    const std::int64_t end = lang ? std::int64_t{r.U32(p + 4)} : 2 * std::int64_t{r.U16(p + 2)};
    if (end < start) return false;
    const std::int64_t off = *glyf_ + start;
    const std::int64_t len = end - start;
    if (off < 0 || off + len > static_cast<std::int64_t>(Data.size())) return false;
    offset = static_cast<std::int32_t>(off);
    length = static_cast<std::int32_t>(len);
    return true;
}

std::int32_t TrueTypeFont::GidForCodepoint(std::int32_t codePoint) const { return Cmap.Finde(codePoint).value_or(0); }

Zeichenzuordnung TrueTypeFont::BuildCmap(std::span<const std::uint8_t> bytes, std::int64_t cmapOffset, std::int32_t glyphCount) {
    const auto r = Leser(bytes);
    if (cmapOffset <= 0 || !r.Passt(cmapOffset, 4)) return {};
    const std::int64_t numTables = r.U16(cmapOffset + 2);
    int bestScore = -1;
    std::int64_t bestPos = -1;
    for (std::int64_t i = 0; i < numTables; ++i) {
        const std::int64_t p = cmapOffset + 4 + 8 * i;
        if (!r.Passt(p, 8)) break;
        const int platform = r.U16(p);
        const int encoding = r.U16(p + 2);
        int score = 0;
        if (platform == 0) score = 1;
        else if (platform == 3 && encoding == 1) score = 2;
        else if (platform == 3 && encoding == 10) score = 3;
        const std::int64_t sub = cmapOffset + r.U32(p + 4);
        if (score > bestScore && sub > 0 && sub < static_cast<std::int64_t>(bytes.size())) {
            bestScore = score;
            bestPos = sub;
        }
    }
    if (bestPos < 0) return {};
    Zeichenzuordnung::Bauer map;
    CmapLeser(bytes, glyphCount, map).Lies(bestPos);
    return std::move(map).Fertig();
}

}  // namespace orvane::schriften
