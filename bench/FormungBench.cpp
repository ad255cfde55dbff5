// 10 KB each of Latin (DejaVuSans), Arabic (NotoSansArabic) and Devanagari (NotoSansDevanagari)
// shaped by TextShaper::ShapeVisual beside hb_shape on the same fonts; the counter is glyphs per
// second. HarfBuzz is only the reference here and never linked into a library.
//
// `Absatz`: paragraphs of about 2,000 code points in Latin, Syriac, Devanagari and Tai Tham, in
// fonts with many lookups, one shaping call each: what the shaping call's work budget costs shows
// against a build without it, run in turns with this one.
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

// A sample joins a font path, its text as code points and the level handed to TextShaper. Hole and
// HoleAbsatz keep their samples in static tables, so the texts are built once and the returned
// references stay valid. Messe runs the timed loop for both Unsere and Absatz, while HarfBuzz
// takes the samples of Hole through its own buffer. The benchmark argument is the index into the
// table.
struct Probe {
    const char* Datei;
    std::vector<std::int32_t> Text;
    std::int32_t Level;
};

// Appends whole copies of the sentence until its UTF-8 size reaches 10,240 bytes. The size is
// tested only between copies, so the text can run over: the Latin sentence has 91 bytes, and 113
// copies make 10,283. Code points are counted as at most three bytes, which holds below U+10000.
// An empty sentence would never end the loop.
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

// The index is not checked and must be 0 to 2. Arabic has level 1 because odd levels run from
// right to left.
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

// Counts code points, not bytes, and again adds whole sentences: 22 copies of the 91 Latin ones
// give 2,002. The sentence must not be empty.
std::vector<std::int32_t> AufAbsatz(const std::u32string& satz) {
    std::vector<std::int32_t> aus;
    while (aus.size() < 2000) aus.insert(aus.end(), satz.begin(), satz.end());
    return aus;
}

// Valid indices are 0 to 3; a new sample also needs a wider range at the registration of Absatz.
const Probe& HoleAbsatz(int i) {
    static const Probe proben[] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
         AufAbsatz(U"The quick brown fox jumps over the lazy dog. AVATAR WAVE office affluent Typography, 1234. "), 0},
        {"/usr/share/fonts/truetype/noto/NotoSansSyriac-Regular.ttf",
         AufAbsatz(U"\u0710\u0712\u0718\u0722 \u0715\u0712\u072B\u0721\u071D\u0710 \u0722\u072C\u0729\u0715\u072B "
                U"\u072B\u0721\u071F \u072C\u0710\u072C\u0710 \u0721\u0720\u071F\u0718\u072C\u071F "),
         1},
        {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
         AufAbsatz(U"\u0928\u092E\u0938\u094D\u0924\u0947 \u0915\u094D\u0937\u093F\u0924\u093F \u0930\u094D\u0915 "
                U"\u0939\u093F\u0928\u094D\u0926\u0940 \u092D\u093E\u0937\u093E \u0905\u0915\u094D\u0937\u0930 "),
         0},
        {"/usr/share/fonts/truetype/noto/NotoSansTaiTham-Regular.ttf",
         AufAbsatz(U"\u1A4D\u1A32\u1A65\u1A38\u1A65 \u1A48\u1A6E\u1A63 \u1A3D\u1A23\u1A45\u1A63 \u1A4B\u1A41\u1A49\u1A74 "
                U"\u1A48\u1A3E\u1A60\u1A3E\u1A63\u1A48\u1A3E\u1A60\u1A3B\u1A69\u1A34\u1A60\u1A35\u1A6E\u1A63 "
                U"\u1A34\u1A6E\u1A45\u1A3E\u1A36\u1A69\u1A54\u1A63\u1A36\u1A74 \u1A3B\u1A69\u1A34\u1A60\u1A35\u1A6E\u1A63 "),
         0},
    };
    return proben[i];
}

// The file is read and the font parsed before the loop, so only shaping is timed. The bytes are
// held until the function ends and thus outlive every use of the font.
void Messe(benchmark::State& state, const Probe& p) {
    const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(orvane::plattform::Datei::LiesBytes(p.Datei));
    const auto font = TrueTypeFont::Parse(*bytes);
    std::size_t glyphen = 0;
    for (auto _ : state) {
        auto g = orvane::ui::TextShaper::ShapeVisual(p.Text, font, p.Level, true);
        glyphen += g.size();
        benchmark::DoNotOptimize(g.data());
    }
    // Glyphs are summed over all iterations, and kIsRate divides the sum by the elapsed time.
    state.counters["Glyphen/s"] = benchmark::Counter(static_cast<double>(glyphen), benchmark::Counter::kIsRate);
}

void Unsere(benchmark::State& state) { Messe(state, Hole(static_cast<int>(state.range(0)))); }
void Absatz(benchmark::State& state) { Messe(state, HoleAbsatz(static_cast<int>(state.range(0)))); }

void HarfBuzz(benchmark::State& state) {
    const auto& p = Hole(static_cast<int>(state.range(0)));
    hb_blob_t* blob = hb_blob_create_from_file(p.Datei);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    hb_buffer_t* puffer = hb_buffer_create();
    // HarfBuzz takes unsigned code points, so the signed ones are copied once, outside the timed
    // loop.
    std::vector<std::uint32_t> text(p.Text.begin(), p.Text.end());
    std::size_t glyphen = 0;
    for (auto _ : state) {
        // After shaping, the buffer holds glyphs instead of text and must be emptied before new
        // text goes in. This also resets direction and script, which is why they are guessed anew
        // each round. The sample's level is not used here.
        hb_buffer_clear_contents(puffer);
        hb_buffer_add_utf32(puffer, text.data(), static_cast<int>(text.size()), 0, -1);
        hb_buffer_guess_segment_properties(puffer);
        hb_shape(font, puffer, nullptr, 0);
        // hb_shape replaces the code points with glyphs in place, so the length is now the glyph
        // count.
        glyphen += hb_buffer_get_length(puffer);
    }
    state.counters["Glyphen/s"] = benchmark::Counter(static_cast<double>(glyphen), benchmark::Counter::kIsRate);
    hb_buffer_destroy(puffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

// DenseRange includes both ends, so 0 to 2 runs the three samples of Hole; the argument's name
// lists them in table order.
BENCHMARK(Unsere)->DenseRange(0, 2)->ArgNames({"Latein/Arabisch/Devanagari"});
BENCHMARK(HarfBuzz)->DenseRange(0, 2)->ArgNames({"Latein/Arabisch/Devanagari"});
BENCHMARK(Absatz)->DenseRange(0, 3)->ArgNames({"Latein/Syrisch/Devanagari/TaiTham"});

}  // namespace
