// The input manager's hot paths beside plain references in the same run: a Bubble event up a
// deep tree against a loop calling the handlers up the parents, pointer moves over many elements
// against a recursive point-in-rectangle walk, and Tab over a large tree against a walk that
// collects focusable nodes and sorts them with std::stable_sort. Pointer moves allocate nothing:
// the counter reports allocations per event.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/elemente/FrameworkElement.h"
#include "bench/Zuteilungszaehler.h"

// The counting allocator pairs malloc with free; g++ cannot see that through inlining.

using orvane::bench::zuteilungen;

namespace {

using namespace orvane::ui;

class Platte : public FrameworkElement {
    ORVANE_UI_TYP(Platte, FrameworkElement)

public:
    Rect Ort;

protected:
    Groesse MeasureOverride(double, double) override { return Groesse{Ort.Width, Ort.Height}; }
    Groesse ArrangeOverride(double w, double h) override {
        for (int i = 0; i < VisualChildrenCount(); ++i)
            if (auto* p = dynamic_cast<Platte*>(GetVisualChild(i))) p->Arrange(p->Ort.X, p->Ort.Y, p->Ort.Width, p->Ort.Height);
        return Groesse{w, h};
    }
};

std::shared_ptr<Platte> NeuePlatte(Rect ort) {
    auto p = std::make_shared<Platte>();
    p->Ort = ort;
    return p;
}

// ---- a Bubble event on a leaf 1,000 deep ----

struct Kette {
    std::shared_ptr<Platte> Wurzel = NeuePlatte(Rect{0, 0, 10, 10});
    Platte* Blatt = nullptr;
    std::vector<std::function<void()>> Referenz;
    long Summe = 0;
    Kette() {
        Platte* v = Wurzel.get();
        for (int i = 0; i < 1000; ++i) {
            auto k = NeuePlatte(Rect{0, 0, 10, 10});
            v->AddVisualChild(k);
            v = k.get();
        }
        Blatt = v;
        for (Visual* x = Blatt; x != nullptr; x = x->VisualParent()) {
            x->AlsUIElement()->AddHandler(UIElement::KeyDownEvent(), UIElement::KeyDownEvent()->NeuerHandler(
                                                                        [this](OrvaneObject*, RoutedEventArgs&) { ++Summe; }));
            Referenz.push_back([this] { ++Summe; });
        }
    }
};

void BubbleEreignis(benchmark::State& s) {
    Kette k;
    KeyEventArgs a(UIElement::KeyDownEvent());
    for (auto _ : s) {
        a.Source = nullptr;
        a.Handled = false;
        k.Blatt->RaiseEvent(&a);
    }
    benchmark::DoNotOptimize(k.Summe);
}
BENCHMARK(BubbleEreignis);

void BubbleReferenz(benchmark::State& s) {
    Kette k;
    for (auto _ : s) {
        // The handlers, called while walking up the parents.
        std::size_t i = 0;
        for (Visual* x = k.Blatt; x != nullptr; x = x->VisualParent()) k.Referenz[i++]();
    }
    benchmark::DoNotOptimize(k.Summe);
}
BENCHMARK(BubbleReferenz);

// ---- pointer moves over 10,000 elements ----

struct Raster {
    std::shared_ptr<Platte> Wurzel = NeuePlatte(Rect{0, 0, 1000, 1000});
    Raster() {
        for (int z = 0; z < 100; ++z)
            for (int sp = 0; sp < 100; ++sp) Wurzel->AddVisualChild(NeuePlatte(Rect{sp * 10.0, z * 10.0, 10, 10}));
        Wurzel->Measure(1000, 1000);
        Wurzel->Arrange(0, 0, 1000, 1000);
    }
};

void ZeigerBewegung(benchmark::State& s) {
    Raster r;
    EingabeVerwaltung v(r.Wurzel.get());
    int i = 0;
    // One pass over the positions first: the pools fill, and every element hovered gets its
    // IsPointerOver value store once.
    for (int w = 0; w < 1000; ++w)
        v.Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                             ZeigerTasten::Keine, ModifierKeys::None, 0, (w * 37) % 1000,
                                             (w * 53) % 1000, 0));
    const long vorher = zuteilungen.load();
    long ereignisse = 0;
    for (auto _ : s) {
        const double x = (i * 37) % 1000, y = (i * 53) % 1000;
        ++i;
        v.Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                             ZeigerTasten::Keine, ModifierKeys::None, 0, x, y, 0));
        ++ereignisse;
    }
    s.counters["Allokationen/Ereignis"] =
        static_cast<double>(zuteilungen.load() - vorher) / static_cast<double>(std::max(1L, ereignisse));
}
BENCHMARK(ZeigerBewegung);

// The element tree's hit test alone, the largest part of a pointer move.
void TrefferAllein(benchmark::State& s) {
    Raster r;
    int i = 0;
    const long vorher = zuteilungen.load();
    long n = 0;
    for (auto _ : s) {
        const double x = (i * 37) % 1000, y = (i * 53) % 1000;
        ++i;
        ++n;
        benchmark::DoNotOptimize(r.Wurzel->HitTest(x, y));
    }
    s.counters["Allokationen/Ereignis"] = static_cast<double>(zuteilungen.load() - vorher) / static_cast<double>(std::max(1L, n));
}
BENCHMARK(TrefferAllein);

Visual* Rechteckweg(Visual* v, double x, double y) {
    const Rect l = v->Lage();
    if (!Rect{0, 0, l.Width, l.Height}.Contains(x, y)) return nullptr;
    for (int i = v->VisualChildrenCount() - 1; i >= 0; --i) {
        Visual* k = v->GetVisualChild(i);
        const Rect kl = k->Lage();
        if (Visual* t = Rechteckweg(k, x - kl.X, y - kl.Y)) return t;
    }
    return v;
}

void ZeigerReferenz(benchmark::State& s) {
    Raster r;
    int i = 0;
    for (auto _ : s) {
        const double x = (i * 37) % 1000, y = (i * 53) % 1000;
        ++i;
        benchmark::DoNotOptimize(Rechteckweg(r.Wurzel.get(), x, y));
    }
}
BENCHMARK(ZeigerReferenz);

// ---- Tab over 100,000 nodes ----

struct Wald {
    std::shared_ptr<Platte> Wurzel = NeuePlatte(Rect{0, 0, 10, 10});
    Wald() {
        for (int a = 0; a < 100; ++a) {
            auto ast = NeuePlatte(Rect{});
            for (int b = 0; b < 999; ++b) {
                auto blatt = NeuePlatte(Rect{});
                if (b % 10 == 0) blatt->SetValue(UIElement::FocusableProperty(), true);
                if (b % 30 == 0) blatt->SetValue(UIElement::TabIndexProperty(), b);
                ast->AddVisualChild(blatt);
            }
            Wurzel->AddVisualChild(ast);
        }
    }
};

void TabNavigation(benchmark::State& s) {
    Wald w;
    EingabeVerwaltung v(w.Wurzel.get());
    for (auto _ : s) benchmark::DoNotOptimize(v.BewegeFokus(false, true));
}
BENCHMARK(TabNavigation)->Unit(benchmark::kMillisecond);

void TabReferenz(benchmark::State& s) {
    Wald w;
    struct Stopp {
        UIElement* E;
        int Index;
    };
    std::vector<Stopp> stopps;
    std::vector<Visual*> stapel;
    for (auto _ : s) {
        stopps.clear();
        stapel.assign(1, w.Wurzel.get());
        while (!stapel.empty()) {
            Visual* x = stapel.back();
            stapel.pop_back();
            auto* e = x->AlsUIElement();
            if (e->Focusable()) stopps.push_back({e, e->TabIndex()});
            for (int i = x->VisualChildrenCount() - 1; i >= 0; --i) stapel.push_back(x->GetVisualChild(i));
        }
        std::stable_sort(stopps.begin(), stopps.end(), [](const Stopp& a, const Stopp& b) { return a.Index < b.Index; });
        benchmark::DoNotOptimize(stopps.data());
    }
}
BENCHMARK(TabReferenz)->Unit(benchmark::kMillisecond);

}  // namespace
