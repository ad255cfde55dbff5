// The element tree's per-frame work on 10,000 elements in nested panels, beside a plain
// recursive walk that reads Width, Height, Margin and Visibility of each element in the same
// run: the first layout, a re-layout after one leaf's width changed, and the drawing walk of
// one 100 × 100 dirty rectangle against a full one. The counter "Zuteilungen" is the number of
// heap allocations per frame after the first.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "ui/elemente/LayoutManager.h"
#include "ui/elemente/StackPanel.h"
#include "ui/grafik/Brush.h"
#include "bench/Zuteilungszaehler.h"

// The counting allocator pairs malloc with free; g++ cannot see that through inlining.

using orvane::bench::zuteilungen;

namespace {

using namespace orvane::ui;

constexpr int Zeilen = 100;
constexpr int Spalten = 99;  // 1 + 100 + 9,900 elements

struct Baum {
    std::shared_ptr<StackPanel> Wurzel = std::make_shared<StackPanel>();
    std::vector<std::shared_ptr<StackPanel>> Blaetter;

    Baum() {
        auto pinsel = std::make_shared<SolidColorBrush>(Color{255, 20, 120, 200});
        for (int z = 0; z < Zeilen; ++z) {
            auto zeile = std::make_shared<StackPanel>();
            zeile->SetValue(StackPanel::OrientationProperty(), Orientation::Horizontal);
            for (int s = 0; s < Spalten; ++s) {
                auto blatt = std::make_shared<StackPanel>();
                blatt->SetValue(FrameworkElement::WidthProperty(), 10.0);
                blatt->SetValue(FrameworkElement::HeightProperty(), 10.0);
                blatt->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 0, 0, 0});
                blatt->SetValue(Panel::BackgroundProperty(), std::shared_ptr<Brush>(pinsel));
                zeile->Children().Add(blatt);
                Blaetter.push_back(blatt);
            }
            Wurzel->Children().Add(zeile);
        }
        Wurzel->SetzeSammeltSchmutzbereiche(true);
    }
};

// The reference: reading the four layout values of every element, recursively.
double Lauf(Visual& v) {
    auto& fe = static_cast<FrameworkElement&>(v);
    double summe = fe.Width() + fe.Height() + fe.Margin().Left + static_cast<double>(fe.Visibility());
    for (int i = 0; i < v.VisualChildrenCount(); ++i) summe += Lauf(*v.GetVisualChild(i));
    return summe;
}

void Referenzlauf(benchmark::State& state) {
    Baum baum;
    for (auto _ : state) benchmark::DoNotOptimize(Lauf(*baum.Wurzel));
}
BENCHMARK(Referenzlauf)->Unit(benchmark::kMicrosecond);

void ErstesAktualisiere(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto baum = std::make_unique<Baum>();
        state.ResumeTiming();
        const long long vorher = zuteilungen.load();
        benchmark::DoNotOptimize(LayoutManager::Aktualisiere(baum->Wurzel.get(), 1000, 1000));
        state.PauseTiming();
        state.counters["Zuteilungen"] = static_cast<double>(zuteilungen.load() - vorher);
        baum.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ErstesAktualisiere)->Unit(benchmark::kMicrosecond);

void NeuLayoutNachEinemBlatt(benchmark::State& state) {
    Baum baum;
    LayoutManager::Aktualisiere(baum.Wurzel.get(), 1000, 1000);
    auto& blatt = *baum.Blaetter[baum.Blaetter.size() / 2];
    double breite = 10;
    for (auto _ : state) {
        breite = breite == 10 ? 12 : 10;
        blatt.SetValue(FrameworkElement::WidthProperty(), breite);
        benchmark::DoNotOptimize(LayoutManager::Aktualisiere(baum.Wurzel.get(), 1000, 1000));
    }
}
BENCHMARK(NeuLayoutNachEinemBlatt)->Unit(benchmark::kMicrosecond);

void Zeichne(benchmark::State& state, bool teil) {
    Baum baum;
    LayoutManager::Aktualisiere(baum.Wurzel.get(), 1000, 1000);
    auto liste = DrawingList::CreateReusable();
    DrawingContext dc;
    const Rect bereich{450, 450, 100, 100};
    auto bild = [&] {
        baum.Wurzel->NimmSchmutzBereich();
        dc.Open(liste);
        if (teil) baum.Wurzel->Zeichne(&dc, {&bereich, 1});
        else baum.Wurzel->Zeichne(&dc);
        dc.Close();
    };
    bild();
    bild();  // the first frames record every element's own drawing
    long long frames = 0;
    const long long vorher = zuteilungen.load();
    for (auto _ : state) {
        bild();
        ++frames;
    }
    state.counters["Zuteilungen"] =
        frames ? static_cast<double>(zuteilungen.load() - vorher) / static_cast<double>(frames) : 0;
}
void ZeichneVoll(benchmark::State& state) { Zeichne(state, false); }
void ZeichneSchmutz100x100(benchmark::State& state) { Zeichne(state, true); }
BENCHMARK(ZeichneVoll)->Unit(benchmark::kMicrosecond);
BENCHMARK(ZeichneSchmutz100x100)->Unit(benchmark::kMicrosecond);

}  // namespace
