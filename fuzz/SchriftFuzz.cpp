// Font files: sfnt, collections, WOFF and WOFF 2.0. Only parsing may raise, and only
// UngueltigeDaten (so may reading the name table); every glyph's outline and boxes are then answered without raising.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <span>
#include <utility>

#include "plattform/Fehler.h"
#include "schriften/GlyphBoundsReader.h"
#include "schriften/TrueTypeFont.h"

using namespace orvane::schriften;

namespace {

class Senke : public IQuadraticGlyphOutlineSink {
public:
    double summe = 0;
    void MoveTo(double x, double y) override { summe += x + y; }
    void LineTo(double x, double y) override { summe += x - y; }
    void QuadTo(double a, double b, double x, double y) override { summe += a + b + x + y; }
    void CubicTo(double a, double b, double c, double d, double x, double y) override { summe += a + b + c + d + x + y; }
};

void Alles(const TrueTypeFont::Zeiger& font) {
    // The name table is read on demand and may raise its data error, as parsing does.
    try {
        font->FamilyName();
        font->SubfamilyName();
    } catch (const orvane::plattform::UngueltigeDaten&) {
    }
    const auto reader = GlyphBoundsReader::Create(font);
    Senke senke;
    // Every table that a glyph id indexes (loca, the CFF charstrings, hmtx) holds at least one
    // byte per glyph, so ids past the font's size all find nothing and answer alike: one of them
    // stands for the rest of a fuzzed maxp count of up to 65,535.
    const std::int64_t bis = std::min<std::int64_t>(font->GlyphCount, static_cast<std::int64_t>(font->Data.size()) + 1);
    // Of a glyf font, outlines and boxes are asked for the ids that the loca table holds entries
    // for and one past them: the ids beyond read their entries out of other tables' bytes, each
    // the same way through the reader, and with composites of many nested parts each such id
    // cost a whole request budget, which made inputs slow. Advances and locations are asked for
    // every id.
    const bool glyf = !font->HasCffOutlines();
    std::int64_t umrisse = bis;
    if (const auto loca = font->Tables.find("loca"); loca != font->Tables.end() && glyf)
        umrisse = std::min<std::int64_t>(bis, loca->second.Length / 2 + 1);
    // A glyf glyph whose bytes an earlier id had takes the same way through the reader (only its
    // side bearing, a difference of two 16-bit values, differs): it is asked once.
    std::set<std::pair<std::int32_t, std::int32_t>> gesehen;
    for (std::int32_t g = 0; g < bis; ++g) {
        std::int32_t off = 0, len = 0;
        const bool neu = !font->TryGlyphLocation(g, off, len) || !glyf || gesehen.insert({off, len}).second;
        if (g < umrisse && neu) {
            reader.TryGetOutline(g, senke);
            GlyphBoundsReader::GlyphBox box;
            reader.TryGetBounds(g, box);
            double a, b, c, d;
            reader.TryGetCffExactBounds(g, a, b, c, d);
        }
        font->AdvanceWidth(g);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::span<const std::uint8_t> bytes(daten, groesse);
    TrueTypeFont::Zeiger font;
    try {
        if (groesse >= 4 && std::memcmp(daten, "ttcf", 4) == 0) {
            font = TrueTypeFont::ParseCollectionMember(bytes, 0);
            font = font->AsStandalone();
        } else {
            font = TrueTypeFont::Parse(bytes);
        }
    } catch (const orvane::plattform::UngueltigeDaten&) {
        return 0;
    }
    Alles(font);
    return 0;
}
