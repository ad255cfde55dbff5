// Glyph outlines and WOFF 2.0 unpacking beside their references in the same run: every glyph of
// DejaVu Sans (glyf) and of the first Noto Sans CJK member (CID-keyed CFF) against FreeType's
// unscaled, unhinted outlines, and unpacking DejaVu Sans from WOFF 2.0 against the reference
// decoder library. Fonts come from their Debian install locations (scripts/setup).

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <benchmark/benchmark.h>
#include <woff2/decode.h>
#include <woff2/encode.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "plattform/Datei.h"
#include "schriften/GlyphBoundsReader.h"
#include "schriften/TrueTypeFont.h"

namespace {

using namespace orvane::schriften;

// Sets two pairs of benchmarks side by side. The outline pair walks all glyph indices of a font
// and passes the segments to callbacks that merely add up coordinates, so the cost is mostly in
// reading the glyphs. The WOFF 2.0 pair unpacks the same compressed copy, which DejaVuWoff2 makes
// once from the TTF. File reading, font opening and packing all happen before the timing loops.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Adds up end points and ignores control points, just as the FreeType callbacks below do. The sum
// only keeps the work observable; it is not compared between the two sides.
class Senke : public IQuadraticGlyphOutlineSink {
public:
    double summe = 0;
    void MoveTo(double x, double y) override { summe += x + y; }
    void LineTo(double x, double) override { summe += x; }
    void QuadTo(double, double, double x, double) override { summe += x; }
    void CubicTo(double, double, double, double, double x, double) override { summe += x; }
};

const std::vector<std::uint8_t>& Datei(const char* pfad) {
    // The first call loads both fonts, whichever one is asked for.
    static std::vector<std::uint8_t> dejavu = orvane::plattform::Datei::LiesBytes(kDejaVu);
    static std::vector<std::uint8_t> cjk = orvane::plattform::Datei::LiesBytes(kCjk);
    // This compares pointers, not text. Callers must pass the constant kDejaVu itself; any other
    // pointer, even to an equal path, yields the CJK bytes.
    return pfad == kDejaVu ? dejavu : cjk;
}

void UnsereUmrisse(benchmark::State& state, const char* pfad) {
    const auto& bytes = Datei(pfad);
    // The CJK file is a collection, so a member must be chosen; 0 matches the face index given to
    // FT_New_Face.
    const auto font = pfad == kCjk ? TrueTypeFont::ParseCollectionMember(bytes, 0) : TrueTypeFont::Parse(bytes);
    const auto reader = GlyphBoundsReader::Create(font);
    Senke senke;
    for (auto _ : state)
        for (int g = 0; g < font->GlyphCount; ++g) reader.TryGetOutline(g, senke);
    benchmark::DoNotOptimize(senke.summe);
    state.SetItemsProcessed(state.iterations() * font->GlyphCount);
}

void FreeTypeUmrisse(benchmark::State& state, const char* pfad) {
    FT_Library lib;
    FT_Face face;
    // FreeType returns 0 on success, so any nonzero code aborts. The || ensures that the face is
    // opened only with an initialised library.
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, pfad, 0, &face)) std::abort();
    // Zeroing also sets shift and delta to 0, so FreeType hands over the coordinates unchanged.
    FT_Outline_Funcs f{};
    // The comma operator makes the lambda return 0 after adding; a nonzero value would stop the
    // decomposition.
    f.move_to = [](const FT_Vector* p, void* s) { return *static_cast<double*>(s) += double(p->x + p->y), 0; };
    f.line_to = [](const FT_Vector* p, void* s) { return *static_cast<double*>(s) += double(p->x), 0; };
    f.conic_to = [](const FT_Vector*, const FT_Vector* p, void* s) { return *static_cast<double*>(s) += double(p->x), 0; };
    f.cubic_to = [](const FT_Vector*, const FT_Vector*, const FT_Vector* p, void* s) {
        return *static_cast<double*>(s) += double(p->x), 0;
    };
    double summe = 0;
    // FT_LOAD_NO_SCALE yields font units, so no pixel size needs to be set. Each load overwrites
    // the face's single glyph slot, so the outline is decomposed before the next load. Glyphs that
    // fail to load are skipped but still count as items.
    for (auto _ : state)
        for (FT_Long g = 0; g < face->num_glyphs; ++g)
            if (FT_Load_Glyph(face, static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
                FT_Outline_Decompose(&face->glyph->outline, &f, &summe);
    benchmark::DoNotOptimize(summe);
    state.SetItemsProcessed(state.iterations() * face->num_glyphs);
    // The face goes first, because FT_Done_FreeType also destroys the faces still open in the
    // library.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

const std::vector<std::uint8_t>& DejaVuWoff2() {
    static const std::vector<std::uint8_t> gepackt = [] {
        const auto& ttf = Datei(kDejaVu);
        // laenge carries the buffer's capacity into the conversion and the real packed size out of
        // it; the resize then drops the unused tail.
        std::size_t laenge = woff2::MaxWOFF2CompressedSize(ttf.data(), ttf.size());
        std::vector<std::uint8_t> aus(laenge);
        if (!woff2::ConvertTTFToWOFF2(ttf.data(), ttf.size(), aus.data(), &laenge)) std::abort();
        aus.resize(laenge);
        return aus;
    }();
    return gepackt;
}

void UnserWoff2(benchmark::State& state) {
    const auto& w = DejaVuWoff2();
    for (auto _ : state) benchmark::DoNotOptimize(TrueTypeFont::Parse(w));
    // Both sides count packed bytes, not unpacked ones, so their rates compare directly.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(w.size()));
}

void ReferenzWoff2(benchmark::State& state) {
    const auto& w = DejaVuWoff2();
    for (auto _ : state) {
        // A new string per iteration makes the growth of the output part of the measured time.
        std::string aus;
        woff2::WOFF2StringOut out(&aus);
        if (!woff2::ConvertWOFF2ToTTF(w.data(), w.size(), &out)) std::abort();
        benchmark::DoNotOptimize(aus.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(w.size()));
}

}  // namespace

BENCHMARK_CAPTURE(UnsereUmrisse, DejaVuSans, kDejaVu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FreeTypeUmrisse, DejaVuSans, kDejaVu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UnsereUmrisse, NotoSansCjk0, kCjk)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FreeTypeUmrisse, NotoSansCjk0, kCjk)->Unit(benchmark::kMillisecond);
BENCHMARK(UnserWoff2)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenzWoff2)->Unit(benchmark::kMillisecond);
