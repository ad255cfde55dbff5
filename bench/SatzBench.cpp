// TextFormatierer::Formatiere over 1,000 paragraphs of 200 mixed Latin, Hebrew and Arabic code
// points (DejaVuSans) at widths 200, 400 and unbounded, cold (a fresh face, empty shaping
// cache) and warm, beside a reference of FriBidi levels, hb_shape per level run and greedy
// breaks at spaces on the same font. FriBidi and HarfBuzz are only the reference here.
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

// Lays out one set of paragraphs through two bodies, Unsere and Referenz, which share the font
// bytes, the size and the width taken from the benchmark argument. Absaetze holds the text as code
// points for Referenz, and AlsUtf8 converts those same paragraphs for Unsere. These sets and the
// font bytes are static and built once. The warm flag alone decides whether the font state is
// renewed before each pass.
constexpr const char* kDatei = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr double kGroesse = 16;

const std::vector<std::u32string>& Absaetze() {
    static const auto absaetze = [] {
        const std::u32string woerter[] = {U"text", U"layout", U"\u05E9\u05DC\u05D5\u05DD", U"\u05E2\u05D5\u05DC\u05DD",
                                          U"\u0627\u0644\u0633\u0644\u0627\u0645", U"\u0639\u0644\u064A\u0643\u0645",
                                          U"breaks", U"lines", U"\u05E1\u05E4\u05E8", U"\u0643\u062A\u0627\u0628"};
        std::vector<std::u32string> aus;
        for (int a = 0; a < 1000; ++a) {
            std::u32string p;
            // Stepping by 7 through 10 words visits each word once in ten steps, as 7 and 10 share
            // no factor. Paragraph 0 takes the indices 0, 7, 4, 1, so Latin and right-to-left
            // words alternate irregularly.
            for (int w = a; p.size() < 200; ++w) p += woerter[(w * 7 + a) % 10] + U" ";
            // The loop ends only at 200 or more code points, so this only ever cuts, possibly
            // within a word, and never pads with null characters.
            p.resize(200);
            aus.push_back(p);
        }
        return aus;
    }();
    return absaetze;
}

const std::vector<std::string>& AlsUtf8() {
    static const auto texte = [] {
        std::vector<std::string> aus;
        for (const auto& p : Absaetze()) {
            std::string s;
            for (auto c : p) plattform::Text::HaengeAn(s, c);
            aus.push_back(s);
        }
        return aus;
    }();
    return texte;
}

const std::vector<std::uint8_t>& Bytes() {
    static const auto b = plattform::Datei::LiesBytes(kDatei);
    return b;
}

// Benchmark arguments are integers and cannot carry infinity, so 0 stands in for it.
double Breite(std::int64_t i) { return i == 0 ? INFINITY : static_cast<double>(i); }

void Unsere(benchmark::State& state, bool warm) {
    const double breite = Breite(state.range(0));
    // The warm runs keep this face for all their passes; the cold runs replace it before each
    // pass.
    auto flaeche = ui::Schrift::Laden(Bytes(), 0);
    ui::TextFormatierer formatierer;
    std::size_t zeilen = 0;
    for (auto _ : state) {
        // Loading happens with the timer stopped, so a cold pass measures formatting with a new
        // face but not the parsing of the font. The renewal comes once per 1,000 paragraphs, not
        // once per paragraph.
        if (!warm) {
            state.PauseTiming();
            flaeche = ui::Schrift::Laden(Bytes(), 0);
            state.ResumeTiming();
        }
        for (const auto& t : AlsUtf8()) {
            auto l = formatierer.Formatiere(t, flaeche, ui::TextAusrichtung::Anfang, kGroesse, breite);
            zeilen += l.Zeilen.size();
            benchmark::DoNotOptimize(l.Zeilen.data());
        }
    }
    // kIsRate divides the total by the measured time. The 1000.0 is the number of paragraphs made
    // in Absaetze and must change with it.
    state.counters["Absaetze/s"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(zeilen);
}

// FriBidi levels, one hb_shape per level run, then greedy breaks after spaces.
void Referenz(benchmark::State& state, bool warm) {
    const double breite = Breite(state.range(0));
    orvane::bench::Referenzschrift schrift(Bytes(), kGroesse);
    std::size_t zeilen = 0;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            // Mirrors the reload in Unsere: the font state is renewed outside the timed part, once
            // per pass.
            schrift.Neu();
            state.ResumeTiming();
        }
        for (const auto& p : Absaetze()) {
            zeilen += schrift.Zeilen(p, breite);
        }
    }
    state.counters["Absaetze/s"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(zeilen);
}

// BENCHMARK with Arg needs functions that take the state alone, so these four bind the warm flag.
void UnsereKalt(benchmark::State& s) { Unsere(s, false); }
void UnsereWarm(benchmark::State& s) { Unsere(s, true); }
void ReferenzKalt(benchmark::State& s) { Referenz(s, false); }
void ReferenzWarm(benchmark::State& s) { Referenz(s, true); }

}  // namespace

// Argument: the width, 0 for unbounded.
BENCHMARK(UnsereKalt)->Arg(200)->Arg(400)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenzKalt)->Arg(200)->Arg(400)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(UnsereWarm)->Arg(200)->Arg(400)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenzWarm)->Arg(200)->Arg(400)->Arg(0)->Unit(benchmark::kMillisecond);
