/*
 * Reads the flat layer lists of COLR and the colours of CPAL into plain containers. RawLayers and
 * Palettes collect into a result outside the guarded lambda, so a read error or an exceeded total
 * ends the reading but keeps the finished entries. ReadPalette has no guard of its own: its errors
 * go to the caller, and Palettes catches them.
 */
#include "schriften/ColorFont.h"

#include "schriften/Lesefehler.h"

namespace orvane::schriften {

bool ColorFont::IsColor(const TrueTypeFont::Zeiger& font) {
    if (!font) FehltSchrift();
    return font->Tables.contains("COLR") && font->Tables.contains("CPAL");
}

ColorFont::LayerMap ColorFont::RawLayers(const TrueTypeFont::Zeiger& font) {
    if (!font) FehltSchrift();
    LayerMap karte;
    const auto colr = font->Tables.find("COLR");
    if (colr == font->Tables.end()) return karte;
    const auto l = font->Leser();
    FaengtLesefehler([&] {
        const std::int64_t t = colr->second.Offset;
        const std::int64_t anzahl = l.U16(t + 2);
        const std::int64_t basis = t + l.U32(t + 4);
        const std::int64_t ebenen = t + l.U32(t + 8);
        const std::int64_t ebenenAnzahl = l.U16(t + 12);
        std::int64_t gesamt = 0;
        for (std::int64_t i = 0; i < anzahl; ++i) {
            const std::int64_t r = basis + 6 * i;
            const std::int32_t glyph = l.U16(r);
            const std::int64_t erste = l.U16(r + 2);
            const std::int64_t zahl = l.U16(r + 4);
            std::vector<ColorGlyphLayer> liste;
            // Many base glyphs may point at the same layers, so the total counts layers handed
            // out, not layers stored. A run past the end of the layer list is cut short.
            for (std::int64_t j = 0; j < zahl && erste + j < ebenenAnzahl; ++j) {
                if (++gesamt > MaxLayers) l.Wirf();
                const std::int64_t e = ebenen + 4 * (erste + j);
                liste.push_back({l.U16(e), l.U16(e + 2)});
            }
            // Stored only when complete, so damage in the middle of a glyph leaves no partial
            // entry. Of two records for the same glyph the later one wins.
            karte[glyph] = std::move(liste);
        }
    });
    return karte;
}

std::vector<ColorLayer> ColorFont::ReadPalette(std::span<const std::uint8_t> bytes, std::int64_t cpal,
                                               std::int32_t paletteIndex) {
    const auto l = TrueTypeFont::Leser(bytes);
    const std::int64_t eintraege = l.U16(cpal + 2);
    const std::int64_t paletten = l.U16(cpal + 4);
    const std::int64_t farben = cpal + l.U32(cpal + 8);
    const std::int64_t p = paletteIndex >= 0 && paletteIndex < paletten ? paletteIndex : 0;
    // Each palette is a window into one shared colour list; this is the index of its first colour,
    // and windows may overlap.
    const std::int64_t erste = l.U16(cpal + 12 + 2 * p);
    // Every entry must be readable, so the list is sized only after the last one is known to fit.
    if (eintraege > 0) l.Pruefe(farben + 4 * (erste + eintraege - 1), 4);
    std::vector<ColorLayer> palette;
    palette.reserve(static_cast<std::size_t>(eintraege));
    for (std::int64_t i = 0; i < eintraege; ++i) {
        const std::int64_t r = farben + 4 * (erste + i);
        // The bytes are stored as blue, green, red, alpha, hence the order 2, 1, 0, 3. Dividing by
        // 255 maps them to 0..1.
        palette.push_back({0, l.U8(r + 2) / 255.0, l.U8(r + 1) / 255.0, l.U8(r) / 255.0, l.U8(r + 3) / 255.0});
    }
    return palette;
}

std::vector<ColorFont::Palette> ColorFont::Palettes(const TrueTypeFont::Zeiger& font) {
    if (!font) FehltSchrift();
    std::vector<Palette> paletten;
    const auto cpal = font->Tables.find("CPAL");
    if (cpal == font->Tables.end()) return paletten;
    const auto l = font->Leser();
    FaengtLesefehler([&] {
        const std::int64_t t = cpal->second.Offset;
        const std::int64_t anzahl = l.U16(t + 4);
        std::int64_t gesamt = 0;
        // The index stays below the number of palettes, so ReadPalette's fallback to palette 0 is
        // not taken here.
        for (std::int32_t p = 0; p < anzahl; ++p) {
            Palette palette;
            for (const auto& e : ReadPalette(font->Data, t, p)) {
                if (++gesamt > MaxPaletteEntries) l.Wirf();
                palette.push_back({e.R, e.G, e.B, e.A});
            }
            paletten.push_back(std::move(palette));
        }
    });
    return paletten;
}

}  // namespace orvane::schriften
