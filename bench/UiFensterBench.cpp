// Window layout work: a 200 × 200 grid of alternating auto and star tracks holding 40,000
// children, measured and arranged beside a uniform grid of the same 40,000 children in the same
// run (the grid should stay within about three times the uniform grid); and the scroll frame of
// a viewer over a tall grid, whose counter "Zuteilungen" is the number of heap allocations per
// frame after the first.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "ui/elemente/Grid.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/elemente/UniformGrid.h"
#include "bench/Zuteilungszaehler.h"


using orvane::bench::zuteilungen;

namespace {

using namespace orvane::ui;

class Zelle : public FrameworkElement {
    ORVANE_UI_TYP(Zelle, FrameworkElement)

protected:
    Groesse MeasureOverride(double, double) override { return Groesse{12, 8}; }
};

constexpr int Seite = 200;

std::shared_ptr<Grid> BaueGrid(int zeilen, int spalten) {
    auto g = std::make_shared<Grid>();
    for (int i = 0; i < spalten; ++i) {
        auto d = std::make_shared<ColumnDefinition>();
        d->Setze(i % 2 == 0 ? GridLength::Auto() : GridLength::Star(1));
        g->ColumnDefinitions().Add(d);
    }
    for (int i = 0; i < zeilen; ++i) {
        auto d = std::make_shared<RowDefinition>();
        d->Setze(i % 2 == 0 ? GridLength::Auto() : GridLength::Star(1));
        g->RowDefinitions().Add(d);
    }
    for (int z = 0; z < zeilen; ++z)
        for (int s = 0; s < spalten; ++s) {
            auto k = std::make_shared<Zelle>();
            Grid::Setze(k.get(), Grid::RowProperty(), z);
            Grid::Setze(k.get(), Grid::ColumnProperty(), s);
            g->Children().Add(k);
        }
    return g;
}

template <class Panel>
void Lege(benchmark::State& state, Panel& p) {
    double breite = 4000;
    for (auto _ : state) {
        breite = breite == 4000 ? 4001 : 4000;  // a new size re-lays every child
        p.Measure(breite, 3000);
        p.Arrange(0, 0, breite, 3000);
    }
}

void BM_Grid(benchmark::State& state) {
    auto g = BaueGrid(Seite, Seite);
    Lege(state, *g);
}
BENCHMARK(BM_Grid)->Unit(benchmark::kMillisecond);

void BM_UniformGridReferenz(benchmark::State& state) {
    auto u = std::make_shared<UniformGrid>();
    u->SetValue(UniformGrid::RowsProperty(), Seite);
    u->SetValue(UniformGrid::ColumnsProperty(), Seite);
    for (int i = 0; i < Seite * Seite; ++i) u->Children().Add(std::make_shared<Zelle>());
    Lege(state, *u);
}
BENCHMARK(BM_UniformGridReferenz)->Unit(benchmark::kMillisecond);

void BM_Bildlauf(benchmark::State& state) {
    auto viewer = std::make_shared<ScrollViewer>();
    viewer->SetContent(BaueGrid(2000, 1));
    viewer->Measure(400, 300);
    viewer->Arrange(0, 0, 400, 300);
    double y = 0;
    auto schritt = [&] {
        y = y > 10'000 ? 0 : y + 48;
        viewer->ScrolleZu(0, y);
        viewer->Measure(400, 300);
        viewer->Arrange(0, 0, 400, 300);
    };
    schritt();
    long long vorher = zuteilungen.load();
    long long bilder = 0;
    for (auto _ : state) {
        schritt();
        ++bilder;
    }
    state.counters["Zuteilungen"] =
        bilder > 0 ? static_cast<double>(zuteilungen.load() - vorher) / static_cast<double>(bilder) : 0;
}
BENCHMARK(BM_Bildlauf);

}  // namespace


