// TextFormatierer::Formatiere over one paragraph of 10,000 words, Latin (DejaVu Sans) and Arabic
// with a Latin word or a number every fifth word (Noto Sans Arabic, so the paragraph falls into
// many level runs), at a width of 400 and unbounded, beside a reference on the same text and font:
// FriBidi levels, one hb_shape per level run and greedy breaks after spaces. Cold starts each
// iteration with a fresh face (no shaping cache, no engines) and a fresh hb_font; warm keeps both.
// FriBidi and HarfBuzz are only the reference here.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "plattform/Datei.h"
#include "plattform/Text.h"
#include "bench/hilfen/Referenzsatz.h"
#include "ui/text/TextFormatierer.h"

namespace {

using namespace orvane;

constexpr double kGroesse = 16;

struct Fall {
    const char* Datei;
    std::u32string Text;
    std::string Utf8;
    std::vector<std::uint8_t> Bytes;
};

std::uint32_t Zufall(std::uint32_t i) { return (i * 2654435761u) >> 13; }

Fall Baue(const char* datei, const std::vector<std::u32string>& woerter, const std::vector<std::u32string>& einschub) {
    Fall f{datei, {}, {}, plattform::Datei::LiesBytes(datei)};
    for (std::uint32_t i = 0; i < 10000; ++i) {
        if (i > 0) f.Text += U' ';
        f.Text += !einschub.empty() && i % 5 == 4 ? einschub[Zufall(i) % einschub.size()] : woerter[Zufall(i) % woerter.size()];
    }
    for (auto c : f.Text) plattform::Text::HaengeAn(f.Utf8, c);
    return f;
}

const Fall& Latein() {
    static const auto f = Baue("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                               {U"text", U"layout", U"AVATAR", U"of", U"long", U"paragraphs,", U"office", U"Wave", U"to", U"fine."}, {});
    return f;
}

const Fall& Arabisch() {
    static const auto f = Baue("/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
                               {U"\u0627\u0644\u0633\u0644\u0627\u0645", U"\u0639\u0644\u064A\u0643\u0645", U"\u0643\u062A\u0627\u0628",
                                U"\u0645\u0631\u062D\u0628\u0627", U"\u0628\u064E\u0628", U"\u0627\u0644\u0639\u0631\u0628\u064A\u0629",
                                U"\u0644\u0627", U"\u0645\u062D\u0645\u062F"},
                               {U"text", U"2025", U"API", U"\u0661\u0662\u0663"});
    return f;
}

double Breite(std::int64_t i) { return i == 0 ? INFINITY : static_cast<double>(i); }

void Unsere(benchmark::State& state, const Fall& fall, bool warm) {
    const double breite = Breite(state.range(0));
    auto flaeche = ui::Schrift::Laden(fall.Bytes, 0);
    ui::TextFormatierer formatierer;
    std::size_t zeilen = 0;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            flaeche = ui::Schrift::Laden(fall.Bytes, 0);
            state.ResumeTiming();
        }
        auto l = formatierer.Formatiere(fall.Utf8, flaeche, ui::TextAusrichtung::Anfang, kGroesse, breite);
        zeilen += l.Zeilen.size();
        benchmark::DoNotOptimize(l.Zeilen.data());
    }
    state.counters["Woerter/s"] = benchmark::Counter(10000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(zeilen);
}

void Referenz(benchmark::State& state, const Fall& fall, bool warm) {
    const double breite = Breite(state.range(0));
    orvane::bench::Referenzschrift schrift(fall.Bytes, kGroesse);
    const auto& p = fall.Text;
    std::size_t zeilen = 0;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            schrift.Neu();
            state.ResumeTiming();
        }
        zeilen += schrift.Zeilen(p, breite);
    }
    state.counters["Woerter/s"] = benchmark::Counter(10000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(zeilen);
}

void LateinUnsereKalt(benchmark::State& s) { Unsere(s, Latein(), false); }
void LateinReferenzKalt(benchmark::State& s) { Referenz(s, Latein(), false); }
void LateinUnsereWarm(benchmark::State& s) { Unsere(s, Latein(), true); }
void LateinReferenzWarm(benchmark::State& s) { Referenz(s, Latein(), true); }
void ArabischUnsereKalt(benchmark::State& s) { Unsere(s, Arabisch(), false); }
void ArabischReferenzKalt(benchmark::State& s) { Referenz(s, Arabisch(), false); }
void ArabischUnsereWarm(benchmark::State& s) { Unsere(s, Arabisch(), true); }
void ArabischReferenzWarm(benchmark::State& s) { Referenz(s, Arabisch(), true); }

}  // namespace

// Argument: the width, 0 for unbounded.
BENCHMARK(LateinUnsereKalt)->Arg(400)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(LateinReferenzKalt)->Arg(400)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(LateinUnsereWarm)->Arg(400)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(LateinReferenzWarm)->Arg(400)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(ArabischUnsereKalt)->Arg(400)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(ArabischReferenzKalt)->Arg(400)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(ArabischUnsereWarm)->Arg(400)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(ArabischReferenzWarm)->Arg(400)->Arg(0)->Unit(benchmark::kMillisecond);
