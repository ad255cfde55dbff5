/*
 * Finds embedded PNG images of glyphs by listing a font's strikes, sorting them by distance from
 * the wanted size and asking each in turn for the glyph. CblcStrikes and SbixStrikes give both
 * table kinds the same shape, a size with a record offset, so listing sizes and looking up glyphs
 * share them. AusCbdt and AusSbix then read one glyph from one strike; an empty result sends the
 * caller on to the next strike. Reading runs inside FaengtLesefehler, with the results held
 * outside the lambda so that they outlive a read error.
 */
#include "schriften/ColorBitmapFont.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "schriften/Lesefehler.h"

namespace orvane::schriften {

namespace {

// CBLC holds only the index and CBDT only the images, so one without the other is of no use.
bool HatCbdt(const TrueTypeFont& f) { return f.Tables.contains("CBLC") && f.Tables.contains("CBDT"); }

// (size, offset of the strike record)
using Kandidaten = std::vector<std::pair<double, std::int64_t>>;

Kandidaten CblcStrikes(const TrueTypeFont& f, const plattform::BigEndianLeser& l) {
    Kandidaten k;
    const std::int64_t cblc = f.Tables.at("CBLC").Offset;
    const std::int64_t zahl = l.S32(cblc + 4);
    for (std::int64_t i = 0; i < zahl; ++i) {
        const std::int64_t r = cblc + 8 + 48 * i;
        // Records lie back to back, so once one does not fit, no later one can.
        if (!l.Passt(r, 48)) break;
        k.emplace_back((l.U8(r + 44) + l.U8(r + 45)) * 0.5, r);
    }
    return k;
}

// sbix strikes whose first `kopf` bytes lie in the data.
Kandidaten SbixStrikes(const TrueTypeFont& f, const plattform::BigEndianLeser& l, std::int64_t kopf) {
    Kandidaten k;
    const std::int64_t sbix = f.Tables.at("sbix").Offset;
    const std::int64_t zahl = l.U32(sbix + 4);
    for (std::int64_t i = 0; i < zahl && l.Passt(sbix + 8 + 4 * i, 4); ++i) {
        const std::int64_t o = l.S32(sbix + 8 + 4 * i);
        // A strike with a bad offset is skipped rather than ending the list, since each strike has
        // its own offset.
        if (o < 0 || !l.Passt(sbix + o, kopf)) continue;
        k.emplace_back(l.U16(sbix + o), sbix + o);
    }
    return k;
}

// Looks for the index subtable whose glyph range holds the glyph, takes the image's place from it
// and the metrics from the image or the subtable. Once a range matches, a problem there gives up
// on this strike instead of trying further subtables.
std::optional<ColorBitmapGlyph> AusCbdt(const TrueTypeFont& f, const plattform::BigEndianLeser& l, std::int64_t r,
                                        std::int32_t glyph, double ppem) {
    if (glyph < l.U16(r + 40) || glyph > l.U16(r + 42)) return std::nullopt;
    const std::int64_t cblc = f.Tables.at("CBLC").Offset;
    const auto cbdt = f.Tables.at("CBDT");
    const std::int64_t feld = cblc + l.U32(r);
    const std::int64_t zahl = l.U32(r + 8);
    for (std::int64_t i = 0; i < zahl; ++i) {
        // Each entry has first glyph, last glyph and an offset that counts from the start of this
        // array, not from CBLC.
        const std::int64_t e = feld + 8 * i;
        if (!l.Passt(e, 8)) break;
        const std::int64_t sub = feld + l.U32(e + 4);
        if (!l.Passt(sub, 8)) continue;
        const std::int32_t erste = l.U16(e), letzte = l.U16(e + 2);
        if (glyph < erste || glyph > letzte) continue;
        const std::int64_t k = glyph - erste;
        const std::uint16_t indexFormat = l.U16(sub), bildFormat = l.U16(sub + 2);
        const std::int64_t daten = l.U32(sub + 4);
        std::int64_t versatz = 0, laenge = 0;
        std::int64_t gemeinsam = -1;  // bigGlyphMetrics of index format 2
        if (indexFormat == 1 || indexFormat == 3) {
            const std::int64_t w = indexFormat == 1 ? 4 : 2;
            // The offset array has one more entry than glyphs, so the length is the next offset
            // minus this one. In format 3, glyph 12 of a range from 10 reads the 2-byte entries at
            // sub + 12 and sub + 14.
            const std::int64_t a = sub + 8 + w * k, b = a + w;
            if (!l.Passt(a, w) || !l.Passt(b, w)) return std::nullopt;
            const std::int64_t o0 = w == 4 ? std::int64_t{l.U32(a)} : l.U16(a);
            const std::int64_t o1 = w == 4 ? std::int64_t{l.U32(b)} : l.U16(b);
            versatz = o0, laenge = o1 - o0;
            // Two equal offsets mean that the glyph has no image in this strike.
            if (laenge <= 0) return std::nullopt;
        } else if (indexFormat == 2) {
            if (!l.Passt(sub, 20)) return std::nullopt;
            laenge = l.U32(sub + 8);
            // All images of format 2 have the same size, so the place is a product: with 500 bytes
            // each, the third glyph starts at 1000.
            versatz = laenge * k;
            gemeinsam = sub + 12;
        } else {
            return std::nullopt;
        }
        const std::int64_t bild = cbdt.Offset + daten + versatz;
        // The image must lie inside CBDT as well as inside the file, or bytes of a neighbouring
        // table could pass for an image.
        if (laenge < 0 || bild < cbdt.Offset || bild + laenge > std::int64_t{cbdt.Offset} + cbdt.Length ||
            !l.Passt(bild, laenge))
            return std::nullopt;
        ColorBitmapGlyph g;
        g.Ppem = ppem;
        std::int64_t kopf = 0, hoehe = 0;
        std::int64_t metrik = bild;
        if (bildFormat == 17 || bildFormat == 18) {
            // The header is the metrics, 5 bytes in format 17 and 8 in format 18, plus a 4-byte
            // data length. Height, width, bearings and advance are at the same places in both.
            kopf = bildFormat == 17 ? 9 : 12;
            if (!l.Passt(bild, kopf)) return std::nullopt;
            g.Advance = l.U8(bild + 4);
        } else if (bildFormat == 19 && gemeinsam >= 0) {
            // Format 19 stores only the data length before the PNG; its metrics are the shared
            // ones, so it needs index format 2.
            kopf = 4;
            metrik = gemeinsam;
        } else {
            return std::nullopt;
        }
        hoehe = l.U8(metrik);
        g.Height = static_cast<std::int32_t>(hoehe);
        g.Width = l.U8(metrik + 1);
        g.Left = l.S8(metrik + 2);
        // The stored bearing is the top edge above the baseline: a top of 100 and a height of 128
        // put the bottom at -28.
        g.Bottom = static_cast<std::int32_t>(l.S8(metrik + 3) - hoehe);
        // The length is the last field of each header, hence 4 bytes before its end.
        const std::int64_t datenLaenge = l.S32(bild + kopf - 4);
        if (datenLaenge < 0 || !l.Passt(bild + kopf, datenLaenge)) return std::nullopt;
        const auto png = l.Bytes(bild + kopf, datenLaenge);
        g.Png = std::make_shared<const std::vector<std::uint8_t>>(png.begin(), png.end());
        return g;
    }
    return std::nullopt;
}

// Reads the glyph's record in this strike: two origin offsets, a four-letter type, then the data.
// Only PNG images are accepted, and the size comes from the image itself because sbix stores none.
std::optional<ColorBitmapGlyph> AusSbix(const TrueTypeFont& f, const plattform::BigEndianLeser& l, std::int64_t strike,
                                        std::int32_t glyph, double ppem) {
    // A 'dupe' names another glyph of the same strike; followed in a loop, cycles end at the
    // first glyph seen twice. Chains are short: their first glyphs are kept in place, and only a
    // longer chain needs the set.
    std::array<std::int32_t, 8> erste{};
    std::size_t ersteAnzahl = 0;
    std::unordered_set<std::int32_t> weitere;
    const auto neu = [&](std::int32_t g) {
        const auto ende = erste.begin() + static_cast<std::ptrdiff_t>(ersteAnzahl);
        // With glyph 5 naming 9 and 9 naming 5, the third round finds 5 here and the search ends
        // empty.
        if (std::find(erste.begin(), ende, g) != ende) return false;
        if (ersteAnzahl < erste.size()) {
            erste[ersteAnzahl++] = g;
            return true;
        }
        return weitere.insert(g).second;
    };
    for (;;) {
        // Checked in every round, because a 'dupe' can name a glyph number past the font's last
        // one.
        if (glyph < 0 || glyph >= f.GlyphCount || !neu(glyph)) return std::nullopt;
        // The offsets follow 4 bytes of strike header. There is one more than glyphs, so a + 4 is
        // readable for the last glyph too.
        const std::int64_t a = strike + 4 + 4 * std::int64_t{glyph};
        if (!l.Passt(a, 4) || !l.Passt(a + 4, 4)) return std::nullopt;
        const std::int64_t o0 = l.U32(a), o1 = l.U32(a + 4);
        const std::int64_t satz = strike + o0, laenge = o1 - o0;
        // The first 8 bytes are origin and type; a record no longer than that has no image.
        if (laenge <= 8 || !l.Passt(satz, laenge)) return std::nullopt;
        const auto art = l.Bytes(satz + 4, 4);
        const auto daten = l.Bytes(satz + 8, laenge - 8);
        if (std::memcmp(art.data(), "dupe", 4) == 0) {
            if (daten.size() < 2) return std::nullopt;
            glyph = l.U16(satz + 8);
            continue;
        }
        if (std::memcmp(art.data(), "png ", 4) != 0) return std::nullopt;
        static constexpr std::uint8_t kSignatur[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        if (daten.size() < 24 || std::memcmp(daten.data(), kSignatur, 8) != 0 ||
            std::memcmp(daten.data() + 12, "IHDR", 4) != 0)
            return std::nullopt;
        // IHDR must be the first chunk: 8 bytes of signature and 8 of chunk length and type put
        // the width at byte 16 and the height at byte 20.
        const std::int64_t breite = l.S32(satz + 8 + 16), hoehe = l.S32(satz + 8 + 20);
        if (breite <= 0 || hoehe <= 0) return std::nullopt;
        ColorBitmapGlyph g;
        g.Png = std::make_shared<const std::vector<std::uint8_t>>(daten.begin(), daten.end());
        g.Ppem = ppem;
        g.Width = static_cast<std::int32_t>(breite);
        g.Height = static_cast<std::int32_t>(hoehe);
        g.Left = l.S16(satz);
        g.Bottom = l.S16(satz + 2);
        return g;
    }
}

// Stable, so of two strikes equally far away the one listed first wins: for 96, strikes 64 and 128
// are both 32 away.
void NachNaehe(Kandidaten& k, double ppem) {
    std::stable_sort(k.begin(), k.end(), [ppem](const auto& a, const auto& b) {
        return std::abs(a.first - ppem) < std::abs(b.first - ppem);
    });
}

}  // namespace

bool ColorBitmapFont::IsColorBitmap(const TrueTypeFont::Zeiger& font) {
    if (!font) FehltSchrift();
    return HatCbdt(*font) || font->Tables.contains("sbix");
}

std::vector<std::int32_t> ColorBitmapFont::StrikePpems(const TrueTypeFont::Zeiger& font, bool& hatCbdt) {
    if (!font) FehltSchrift();
    hatCbdt = HatCbdt(*font);
    std::vector<std::int32_t> groessen;
    auto nimm = [&](std::int32_t g) {
        // Repeats are judged after the cut to whole numbers, so 20 and 20.5 count as one size.
        if (std::find(groessen.begin(), groessen.end(), g) == groessen.end()) groessen.push_back(g);
    };
    const auto l = font->Leser();
    FaengtLesefehler([&] {
        if (hatCbdt) {
            // The mean of ppemX and ppemY, rounded down.
            for (const auto& [groesse, _] : CblcStrikes(*font, l)) nimm(static_cast<std::int32_t>(groesse));
        } else if (font->Tables.contains("sbix")) {
            // Two bytes are enough here since only the size is read; TryGetGlyphBitmap asks for
            // the whole 4-byte header.
            for (const auto& [groesse, _] : SbixStrikes(*font, l, 2)) nimm(static_cast<std::int32_t>(groesse));
        }
    });
    return groessen;
}

std::vector<std::int32_t> ColorBitmapFont::StrikePpems(const TrueTypeFont::Zeiger& font) {
    bool hatCbdt = false;
    return StrikePpems(font, hatCbdt);
}

std::optional<ColorBitmapGlyph> ColorBitmapFont::TryGetGlyphBitmap(const TrueTypeFont::Zeiger& font,
                                                                   std::int32_t glyph, double ppem) {
    if (!font) FehltSchrift();
    std::optional<ColorBitmapGlyph> ergebnis;
    const auto l = font->Leser();
    FaengtLesefehler([&] {
        if (HatCbdt(*font)) {
            auto k = CblcStrikes(*font, l);
            NachNaehe(k, ppem);
            for (const auto& [groesse, r] : k)
                if ((ergebnis = AusCbdt(*font, l, r, glyph, groesse))) return;
        }
        if (font->Tables.contains("sbix")) {
            auto k = SbixStrikes(*font, l, 4);
            NachNaehe(k, ppem);
            for (const auto& [groesse, s] : k)
                if ((ergebnis = AusSbix(*font, l, s, glyph, groesse))) return;
        }
    });
    return ergebnis;
}

}  // namespace orvane::schriften
