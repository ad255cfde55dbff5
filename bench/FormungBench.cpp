// 10 KB each of Latin (DejaVuSans), Arabic (NotoSansArabic) and Devanagari (NotoSansDevanagari)
// shaped by TextShaper::ShapeVisual beside hb_shape on the same fonts; the counter is glyphs per
// second. HarfBuzz is only the reference here and never linked into a library.
#include <benchmark/benchmark.h>
#include <hb.h>

#include <memory>
#include <string>
#include <vector>

#include "plattform/Datei.h"
#include "schriften/TrueTypeFont.h"
#include "ui/text/satz/TextShaper.h"

namespace {

using orvane::schriften::TrueTypeFont;

struct Probe {
    const char* Datei;
    std::vector<std::int32_t> Text;
    std::int32_t Level;
};

std::vector<std::int32_t> Auf10KB(const std::u32string& satz) {
    std::vector<std::int32_t> aus;
    std::size_t bytes = 0;
    while (bytes < 10 * 1024)
        for (char32_t c : satz) {
            aus.push_back(static_cast<std::int32_t>(c));
            bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        }
    return aus;
}

const Probe& Hole(int i) {
    static const Probe proben[] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
         Auf10KB(U"The quick brown fox jumps over the lazy dog. AVATAR WAVE office affluent Typography, 1234. "), 0},
        {"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
         Auf10KB(U"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645 \u0643\u064A\u0641 \u062D\u0627\u0644\u0643 "
                 U"\u0627\u0644\u064A\u0648\u0645 \u0645\u062D\u0645\u062F \u0628\u064A\u062A \u0643\u062A\u0627\u0628 "),
         1},
        {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
         Auf10KB(U"\u0928\u092E\u0938\u094D\u0924\u0947 \u0915\u094D\u0937\u093F\u0924\u093F \u0930\u094D\u0915 "
                 U"\u0939\u093F\u0928\u094D\u0926\u0940 \u092D\u093E\u0937\u093E \u0905\u0915\u094D\u0937\u0930 "),
         0},
    };
    return proben[i];
}

void Unsere(benchmark::State& state) {
    const auto& p = Hole(static_cast<int>(state.range(0)));
    const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(orvane::plattform::Datei::LiesBytes(p.Datei));
    const auto font = TrueTypeFont::Parse(*bytes);
    std::size_t glyphen = 0;
    for (auto _ : state) {
        auto g = orvane::ui::TextShaper::ShapeVisual(p.Text, font, p.Level, true);
        glyphen += g.size();
        benchmark::DoNotOptimize(g.data());
    }
    state.counters["Glyphen/s"] = benchmark::Counter(static_cast<double>(glyphen), benchmark::Counter::kIsRate);
}

void HarfBuzz(benchmark::State& state) {
    const auto& p = Hole(static_cast<int>(state.range(0)));
    hb_blob_t* blob = hb_blob_create_from_file(p.Datei);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    hb_buffer_t* puffer = hb_buffer_create();
    std::vector<std::uint32_t> text(p.Text.begin(), p.Text.end());
    std::size_t glyphen = 0;
    for (auto _ : state) {
        hb_buffer_clear_contents(puffer);
        hb_buffer_add_utf32(puffer, text.data(), static_cast<int>(text.size()), 0, -1);
        hb_buffer_guess_segment_properties(puffer);
        hb_shape(font, puffer, nullptr, 0);
        glyphen += hb_buffer_get_length(puffer);
    }
    state.counters["Glyphen/s"] = benchmark::Counter(static_cast<double>(glyphen), benchmark::Counter::kIsRate);
    hb_buffer_destroy(puffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

BENCHMARK(Unsere)->DenseRange(0, 2)->ArgNames({"Latein/Arabisch/Devanagari"});
BENCHMARK(HarfBuzz)->DenseRange(0, 2)->ArgNames({"Latein/Arabisch/Devanagari"});

}  // namespace
