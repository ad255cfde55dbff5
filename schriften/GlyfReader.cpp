/*
 * Decodes single glyphs of a TrueType font with their metrics and writes a whole new font around
 * edited ones. The constructor resolves the table offsets once, and later reads go through the one
 * checked reader. Read finds a glyph's bytes through GlyphRange and hands them with both metrics
 * to MutableGlyph. Rebuild packs new glyf, loca and hmtx tables, then walks the old table
 * directory to replace, drop or copy each entry.
 */
#include "schriften/GlyfReader.h"

#include <algorithm>
#include <string>

#include "plattform/Fehler.h"
#include "schriften/SfntWriter.h"

namespace orvane::schriften {

namespace {

// An absent table gives -1, which the constructor and the metric readers test for before using the
// offset.
std::int64_t Tabelle(const TrueTypeFont& font, const char* tag) {
    auto it = font.Tables.find(tag);
    return it == font.Tables.end() ? -1 : it->second.Offset;
}

void SetzeU16(std::vector<std::uint8_t>& b, std::size_t p, std::uint32_t v) {
    b[p] = static_cast<std::uint8_t>(v >> 8);
    b[p + 1] = static_cast<std::uint8_t>(v & 0xFF);
}

}  // namespace

GlyfReader::GlyfReader(const TrueTypeFont& font, const char* meldung)
    : meldung_(meldung), leser_(font.Data, meldung) {
    glyf_ = Tabelle(font, "glyf");
    loca_ = Tabelle(font, "loca");
    hmtx_ = Tabelle(font, "hmtx");
    const auto hhea = Tabelle(font, "hhea"), maxp = Tabelle(font, "maxp"), head = Tabelle(font, "head");
    // hmtx may be missing, which makes both metrics 0; the other five tables are read without a
    // further test.
    if (hhea < 0 || maxp < 0 || head < 0 || glyf_ < 0 || loca_ < 0) throw plattform::UngueltigeDaten(meldung);
    numberOfHMetrics_ = leser_.U16(hhea + 34);
    glyphCount_ = leser_.U16(maxp + 4);
    longLoca_ = leser_.U16(head + 50) == 1;
}

std::int32_t GlyfReader::AdvanceWidth(std::int32_t g) const {
    if (hmtx_ < 0 || numberOfHMetrics_ == 0) return 0;
    // Glyphs past the last full record share its advance: with 3 records, glyph 7 reads record 2
    // at byte 8.
    return leser_.U16(hmtx_ + 4 * std::int64_t{std::min(g, numberOfHMetrics_ - 1)});
}

std::int32_t GlyfReader::LeftSideBearing(std::int32_t g) const {
    if (hmtx_ < 0) return 0;
    if (g < numberOfHMetrics_) return leser_.S16(hmtx_ + 4 * std::int64_t{g} + 2);
    // After the full 4-byte records come bare 2-byte bearings: with 3 records, glyph 7 reads byte
    // 12 + 2 * 4 = 20.
    return leser_.S16(hmtx_ + 4 * std::int64_t{numberOfHMetrics_} + 2 * std::int64_t{g - numberOfHMetrics_});
}

std::pair<std::int64_t, std::int64_t> GlyfReader::GlyphRange(std::int32_t g) const {
    if (longLoca_) return {leser_.U32(loca_ + 4 * std::int64_t{g}), leser_.U32(loca_ + 4 * std::int64_t{g} + 4)};
    // The short format stores half offsets, so a stored 100 means byte 200 of glyf. The following
    // entry marks the glyph's end.
    return {2 * std::int64_t{leser_.U16(loca_ + 2 * std::int64_t{g})},
            2 * std::int64_t{leser_.U16(loca_ + 2 * std::int64_t{g} + 2)}};
}

MutableGlyph GlyfReader::Read(std::int32_t g) const {
    const auto [start, ende] = GlyphRange(g);
    if (start >= ende) return MutableGlyph::Empty(AdvanceWidth(g));
    return MutableGlyph::Parse(leser_, glyf_ + start, AdvanceWidth(g), LeftSideBearing(g));
}

// The three lists run in parallel by glyph id. maxp is copied as it stands, so they need one entry
// for each glyph it counts.
std::vector<std::uint8_t> GlyfReader::Rebuild(const std::vector<std::vector<std::uint8_t>>& glyphen,
                                              const std::vector<std::int32_t>& advances,
                                              const std::vector<std::int32_t>& lsbs) const {
    std::vector<std::uint8_t> glyf;
    std::vector<std::uint32_t> offsets;
    for (const auto& g : glyphen) {
        offsets.push_back(static_cast<std::uint32_t>(glyf.size()));
        glyf.insert(glyf.end(), g.begin(), g.end());
        // Short loca entries are halved, so each glyph must start at an even byte.
        if (g.size() % 2) glyf.push_back(0);
    }
    offsets.push_back(static_cast<std::uint32_t>(glyf.size()));
    // The size is even here: 131070 halves to 65535 and still fits a short entry, 131072 does not.
    const bool lang = glyf.size() > 0x1FFFF;
    std::vector<std::uint8_t> loca;
    for (auto o : offsets) {
        if (lang) {
            for (int k = 3; k >= 0; --k) loca.push_back(static_cast<std::uint8_t>(o >> (8 * k)));
        } else {
            loca.push_back(static_cast<std::uint8_t>((o / 2) >> 8));
            loca.push_back(static_cast<std::uint8_t>((o / 2) & 0xFF));
        }
    }
    std::vector<std::uint8_t> hmtx(4 * glyphen.size());
    for (std::size_t i = 0; i < glyphen.size(); ++i) {
        // A bearing outside 16 bits would be written as another number.
        if (lsbs[i] < -32768 || lsbs[i] > 32767) throw plattform::UngueltigeDaten(meldung_);
        SetzeU16(hmtx, 4 * i, static_cast<std::uint32_t>(std::clamp(advances[i], 0, 65535)));
        SetzeU16(hmtx, 4 * i + 2, static_cast<std::uint32_t>(lsbs[i]) & 0xFFFF);
    }

    static constexpr const char* Weg[] = {"fvar", "gvar", "avar", "HVAR", "MVAR", "STAT", "cvar"};
    std::vector<SfntWriter::Tabelle> tabellen;
    const std::int64_t anzahl = leser_.U16(4);
    for (std::int64_t i = 0; i < anzahl; ++i) {
        const std::int64_t r = 12 + 16 * i;
        const auto tagBytes = leser_.Bytes(r, 4);
        const std::string tag(tagBytes.begin(), tagBytes.end());
        if (std::find(std::begin(Weg), std::end(Weg), tag) != std::end(Weg)) continue;
        if (tag == "glyf") {
            tabellen.emplace_back(tag, glyf);
        } else if (tag == "loca") {
            tabellen.emplace_back(tag, loca);
        } else if (tag == "hmtx") {
            tabellen.emplace_back(tag, hmtx);
        } else {
            const auto daten = leser_.Bytes(leser_.U32(r + 8), leser_.U32(r + 12));
            std::vector<std::uint8_t> kopie(daten.begin(), daten.end());
            if (tag == "head") {
                if (kopie.size() < 52) throw plattform::UngueltigeDaten(meldung_);
                SetzeU16(kopie, 50, lang ? 1 : 0);
            } else if (tag == "hhea") {
                if (kopie.size() < 36) throw plattform::UngueltigeDaten(meldung_);
                // hmtx was written with a full record for each glyph, so the metric count has to
                // equal the glyph count.
                SetzeU16(kopie, 34, static_cast<std::uint32_t>(glyphen.size()));
            }
            tabellen.emplace_back(tag, std::move(kopie));
        }
    }
    return SfntWriter::Write(leser_.U32(0), tabellen);
}

}  // namespace orvane::schriften
