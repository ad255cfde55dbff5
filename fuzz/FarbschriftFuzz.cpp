// The colour tables of fuzzed fonts: COLR version 0 layers, CPAL palettes, COLR version 1 paint
// graphs, colour bitmap strikes, and the item variation store over the raw bytes. The readers
// keep what they read before damage, so nothing may escape them but the variation store's
// invalid data (its format message or a read past the end) and the version read of IsColorV1.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "plattform/Fehler.h"
#include "schriften/ColorBitmapFont.h"
#include "schriften/ColorFont.h"
#include "schriften/ColorFontV1.h"
#include "schriften/ItemVariationStore.h"
#include "schriften/TrueTypeFont.h"

using namespace orvane;
using namespace orvane::schriften;

namespace {

void Speicher(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) return;
    const double koordinaten[] = {0.5, -0.25, 1};
    try {
        const std::int64_t karte = bytes[0] & 1 ? bytes.size() / 2 : 0;
        const auto store = ItemVariationStore::Parse(bytes, 0, karte);
        for (std::uint32_t i : {0u, 1u, 0x10001u, 0x20003u, 0xFFFFFFFFu, bytes[1] * 0x10000u + bytes[2]})
            (void)ItemVariationStore::Delta(store, i, koordinaten);
    } catch (const plattform::UngueltigeDaten&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    Speicher(bytes);
    TrueTypeFont::Zeiger font;
    try {
        font = TrueTypeFont::Parse(bytes);
    } catch (const plattform::UngueltigeDaten&) {
        return 0;
    } catch (const plattform::NichtUnterstuetzt&) {
        return 0;
    }
    const auto layers = ColorFont::RawLayers(font);
    (void)ColorFont::Palettes(font);
    (void)ColorFont::IsColor(font);
    std::vector<std::int32_t> glyphen;
    for (const auto& [glyph, _] : layers) {
        if (glyphen.size() >= 16) break;
        glyphen.push_back(glyph);
    }
    for (std::int32_t g = 0; g < std::min(font->GlyphCount, 16); ++g) glyphen.push_back(g);
    const double koordinaten[] = {0.5, -1};
    bool v1 = false;
    try {
        v1 = ColorFontV1::IsColorV1(font);
    } catch (const plattform::UngueltigeDaten&) {
        // Its one unguarded read: a COLR entry that starts outside the font's bytes.
    }
    if (v1) {
        for (const auto g : glyphen) {
            try {
                (void)ColorFontV1::Layers(font, g, 0, std::span<const double>(koordinaten));
                (void)ColorFontV1::Layers(font, g, 1);
            } catch (const plattform::UngueltigeDaten& e) {
                // Only the store's format message reaches the caller.
                if (std::string_view(e.what()).rfind("ItemVariationStore: unbekanntes Format ", 0) != 0) std::abort();
            }
        }
    }
    (void)ColorBitmapFont::IsColorBitmap(font);
    (void)ColorBitmapFont::StrikePpems(font);
    for (const auto g : glyphen)
        for (double ppem : {0.0, 20.0, 109.0}) (void)ColorBitmapFont::TryGetGlyphBitmap(font, g, ppem);
    return 0;
}
