// The CPU rasteriser beside cairo's image backend drawing the same geometry: the settings page at
// scale 1 and 2 (full frame and one 400 × 300 dirty rectangle), a busy interface frame whole and
// its strokes alone, 10,000 cached glyphs and a 4000 × 3000 image drawn at 10 %. Allocations per
// frame are reported. The interface frames are compared with cairo's pixels before timing. The
// `_Wechsel` rows draw the interface frame, its strokes and the image with both in turns (the
// counter `verhaeltnis` is cairo's time ÷ ours), which a machine busy with other work swings less.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "tests/ui/grafik/CairoZeichner.h"
#include "tests/ui/grafik/Einstellungsseite.h"
#include "tests/ui/grafik/Oberflaeche.h"
#include "tests/ui/grafik/Testschrift.h"
#include "ui/grafik/Rasterisierer.h"
#include "bench/Zuteilungszaehler.h"
#include "bench/hilfen/Wechselmessung.h"

// The counting allocator pairs malloc with free; g++ cannot see that through inlining.

using orvane::bench::zuteilungen;

using namespace orvane::ui;

namespace {

std::shared_ptr<DrawingList> Glyphenliste() {
    auto schrift = std::make_shared<test::Testschrift>();
    std::vector<std::uint32_t> glyphen(10000, 1);
    std::vector<Point> lagen;
    for (int i = 0; i < 10000; ++i) lagen.push_back(Point{(i % 200) * 9.25, (i / 200) * 20.0});
    DrawingContext dc;
    dc.DrawGlyphRun(test::Einstellungsseite::Voll(0xFF202020),
                    std::make_shared<GlyphRun>(schrift, glyphen, lagen, 12, 20, 30));
    return dc.Close();
}

// The same glyphs as plain outline rectangles, for cairo.
std::shared_ptr<DrawingList> Glyphenumrisse() {
    DrawingContext dc;
    auto pinsel = test::Einstellungsseite::Voll(0xFF202020);
    for (int i = 0; i < 10000; ++i) dc.DrawRectangle(pinsel, nullptr, 20 + (i % 200) * 9.25, 30 - 8.4 + (i / 200) * 20.0, 6, 8.4);
    return dc.Close();
}

std::shared_ptr<DrawingList> Grossbild() {
    static auto bild = test::Einstellungsseite::Bild(4000, 3000);
    DrawingContext dc;
    dc.DrawImage(bild, BitmapScalingMode::HighQuality, 10, 10, 400, 300);
    return dc.Close();
}

void Eigen(benchmark::State& state, const std::shared_ptr<DrawingList>& liste, int w, int h, double s, PixelRechteck bereich) {
    auto f = std::make_shared<PixelFlaeche>(w, h);
    Rasterisierer r;
    r.Zeichne(liste, f, bereich, s);
    long vorher = zuteilungen.load();
    std::int64_t bilder = 0;
    for (auto _ : state) {
        r.Zeichne(liste, f, bereich, s);
        benchmark::DoNotOptimize(f->Pixel.data());
        ++bilder;
    }
    state.counters["Allokationen/Bild"] = static_cast<double>(zuteilungen.load() - vorher) / static_cast<double>(bilder);
}

void Cairo(benchmark::State& state, const std::shared_ptr<DrawingList>& liste, int w, int h, double s, PixelRechteck bereich) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (auto _ : state) {
        test::CairoZeichner::Zeichne(*liste, px.data(), w, h, s, bereich.X, bereich.Y, bereich.Breite, bereich.Hoehe);
        benchmark::DoNotOptimize(px.data());
    }
}

const PixelRechteck Ganz1{0, 0, 1920, 1080}, Ganz2{0, 0, 3840, 2160}, Schmutz{760, 390, 400, 300};

void Seite_Eigen(benchmark::State& st, double s, bool ganz) {
    int w = static_cast<int>(1920 * s), h = static_cast<int>(1080 * s);
    Eigen(st, test::Einstellungsseite::Aufnahme(), w, h, s, ganz ? (s == 1 ? Ganz1 : Ganz2) : Schmutz);
}
void Seite_Cairo(benchmark::State& st, double s, bool ganz) {
    int w = static_cast<int>(1920 * s), h = static_cast<int>(1080 * s);
    Cairo(st, test::Einstellungsseite::Aufnahme(), w, h, s, ganz ? (s == 1 ? Ganz1 : Ganz2) : Schmutz);
}

// The peak signal-to-noise ratio of our drawing of the frame against cairo's.
double Psnr(const std::shared_ptr<DrawingList>& liste) {
    auto f = std::make_shared<PixelFlaeche>(1920, 1080);
    Rasterisierer r;
    r.Zeichne(liste, f, Ganz1, 1);
    std::vector<std::uint32_t> px(f->Pixel.size(), 0u);
    test::CairoZeichner::Zeichne(*liste, px.data(), 1920, 1080, 1);
    double summe = 0;
    for (std::size_t i = 0; i < px.size(); ++i)
        for (int s = 0; s < 32; s += 8) {
            double d = static_cast<double>((px[i] >> s) & 0xFF) - static_cast<double>((f->Pixel[i] >> s) & 0xFF);
            summe += d * d;
        }
    double mse = summe / (static_cast<double>(px.size()) * 4);
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Both drawings of the frame agree to at least 35 dB (they differ only in edge antialiasing).
bool WieCairo(benchmark::State& state, const std::shared_ptr<DrawingList>& liste) {
    double psnr = Psnr(liste);
    state.counters["PSNR"] = psnr;
    if (psnr >= 35) return true;
    state.SkipWithError("the frame differs from cairo's");
    return false;
}

void Oberflaeche_Eigen(benchmark::State& st, bool fuellungen) {
    auto liste = test::Oberflaeche::Aufnahme(fuellungen, true);
    if (WieCairo(st, liste)) Eigen(st, liste, 1920, 1080, 1, Ganz1);
}
void Oberflaeche_Cairo(benchmark::State& st, bool fuellungen) {
    auto liste = test::Oberflaeche::Aufnahme(fuellungen, true);
    if (WieCairo(st, liste)) Cairo(st, liste, 1920, 1080, 1, Ganz1);
}

// Ours and cairo's drawing of `liste` in turns, on surfaces of their own.
void Wechsel(benchmark::State& st, const std::shared_ptr<DrawingList>& liste, int w, int h, bool vergleichen) {
    auto f = std::make_shared<PixelFlaeche>(w, h);
    std::vector<std::uint32_t> px(f->Pixel.size(), 0u);
    Rasterisierer r;
    const PixelRechteck ganz{0, 0, w, h};
    orvane::bench::Wechselnd(
        st, std::int64_t{w} * h,
        [&] {
            r.Zeichne(liste, f, ganz, 1);
            return f->Pixel.data();
        },
        [&] {
            test::CairoZeichner::Zeichne(*liste, px.data(), w, h, 1, 0, 0, w, h);
            return px.data();
        },
        [&](const std::uint32_t*, const std::uint32_t*) {
            if (!vergleichen) return true;
            double psnr = Psnr(liste);
            st.counters["PSNR"] = psnr;
            return psnr >= 35;
        });
}

void Oberflaeche_Wechsel(benchmark::State& st, bool fuellungen) {
    Wechsel(st, test::Oberflaeche::Aufnahme(fuellungen, true), 1920, 1080, true);
}

}  // namespace

BENCHMARK_CAPTURE(Oberflaeche_Wechsel, Ganz, true)->Iterations(101)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Oberflaeche_Wechsel, Striche, false)->Iterations(101)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Oberflaeche_Eigen, Ganz, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Oberflaeche_Cairo, Ganz, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Oberflaeche_Eigen, Striche, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Oberflaeche_Cairo, Striche, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Seite_Eigen, Skala1_Ganz, 1.0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Seite_Cairo, Skala1_Ganz, 1.0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Seite_Eigen, Skala1_400x300, 1.0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Seite_Cairo, Skala1_400x300, 1.0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Seite_Eigen, Skala2_Ganz, 2.0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Seite_Cairo, Skala2_Ganz, 2.0, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Seite_Eigen, Skala2_400x300, 2.0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Seite_Cairo, Skala2_400x300, 2.0, false)->Unit(benchmark::kMillisecond);

static void Glyphen_Eigen(benchmark::State& st) { Eigen(st, Glyphenliste(), 1920, 1080, 1, Ganz1); }
static void Glyphen_Cairo(benchmark::State& st) { Cairo(st, Glyphenumrisse(), 1920, 1080, 1, Ganz1); }
BENCHMARK(Glyphen_Eigen)->Unit(benchmark::kMillisecond);
BENCHMARK(Glyphen_Cairo)->Unit(benchmark::kMillisecond);

static void Bild10_Eigen(benchmark::State& st) { Eigen(st, Grossbild(), 420, 320, 1, PixelRechteck{0, 0, 420, 320}); }
static void Bild10_Cairo(benchmark::State& st) { Cairo(st, Grossbild(), 420, 320, 1, PixelRechteck{0, 0, 420, 320}); }
BENCHMARK(Bild10_Eigen)->Unit(benchmark::kMillisecond);
BENCHMARK(Bild10_Cairo)->Unit(benchmark::kMillisecond);
static void Bild10_Wechsel(benchmark::State& st) { Wechsel(st, Grossbild(), 420, 320, false); }
BENCHMARK(Bild10_Wechsel)->Iterations(1001)->UseManualTime()->Unit(benchmark::kMillisecond);
