// The accessibility snapshot of one window: `Aktualisiere` building a new snapshot from the peers
// and comparing it with the last one (`Baue` + `Vergleiche`) for 1,000 and 10,000 nodes, beside
// a plain walk of the same element tree that puts the same peers' names into an unordered map
// (the goal: 10,000 nodes within 16 ms, median); and provider queries (element lookup and the
// name property) on a 10,000-node snapshot from 4 threads, as UI Automation's threads ask.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "plattform/windows/UiaAttrappe.h"
#include "tests/ui/eingabe/Eingabehilfen.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/Barrierebaum.h"
#include "ui/barriere/UIElementAutomationPeer.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/hosts/windows/Importbindung.h"
#include "ui/hosts/windows/UiaBruecke.h"
#include "ui/hosts/windows/UiaElement.h"
#include "ui/kern/Dispatcher.h"

namespace {

using namespace orvane::ui;

// A window of `anzahl` named text nodes in groups of ten, laid out once and switched on.
struct Fenster {
    explicit Fenster(int anzahl) {
        auto inhalt = std::make_shared<test::Feld>("Inhalt", Rect{0, 0, 800, 600});
        inhalt->AutomationDaten().SetzeRolle(AutomationRolle::Gruppe);
        for (int g = 0; g < anzahl / 11; ++g) {
            auto gruppe = inhalt->Kind("g", Rect{0, 0, 100, 100});
            gruppe->AutomationDaten().SetzeRolle(AutomationRolle::Gruppe);
            for (int i = 0; i < 10; ++i) {
                auto k = gruppe->Kind("t", Rect{0, i * 10.0, 100, 10});
                k->AutomationDaten().SetzeRolle(AutomationRolle::Text);
                k->AutomationDaten().SetzeName("Knoten " + std::to_string(g * 10 + i));
            }
            gruppen.push_back(std::move(gruppe));
        }
        Wurzel = std::make_shared<Fensterwurzel>(inhalt);
        Wurzel->Measure(800, 600);
        Wurzel->Arrange(0, 0, 800, 600);
        Baum = std::make_unique<Barrierebaum>(Wurzel.get());
        Baum->Aktiviere();
    }
    ~Fenster() {
        Baum->Deaktiviere();
        Faden->Dispose();
    }
    std::shared_ptr<Dispatcher> Faden = Dispatcher::Erzeuge();
    std::vector<std::shared_ptr<test::Feld>> gruppen;
    std::shared_ptr<Fensterwurzel> Wurzel;
    std::unique_ptr<Barrierebaum> Baum;
};

void Sammle(Visual* v, std::unordered_map<std::int32_t, std::string>& namen) {
    for (int i = 0; i < v->VisualChildrenCount(); ++i) {
        Visual* kind = v->GetVisualChild(i);
        if (UIElement* e = kind->AlsUIElement()) {
            AutomationPeer* p = UIElementAutomationPeer::CreatePeerForElement(e);
            namen.emplace(p->Id(), p->GetName());
        }
        Sammle(kind, namen);
    }
}

void BM_BaueUndVergleiche(benchmark::State& state) {
    Fenster f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.Baum->MarkiereNeuaufbau();
        benchmark::DoNotOptimize(f.Baum->Aktualisiere());
    }
    state.counters["Knoten"] = static_cast<double>(f.Baum->Stand()->Knoten().size());
}
BENCHMARK(BM_BaueUndVergleiche)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_EinfacherGang(benchmark::State& state) {
    Fenster f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unordered_map<std::int32_t, std::string> namen;
        Sammle(f.Wurzel.get(), namen);
        benchmark::DoNotOptimize(namen.size());
    }
}
BENCHMARK(BM_EinfacherGang)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Built once by the first thread; the snapshot is then only read.
struct Anbieter {
    orvane::plattform::UiaAttrappe Uia;
    Fenster F{10000};
    std::shared_ptr<UiaBruecke> Bruecke;
    std::vector<std::int32_t> Ids;
    Anbieter() {
        Importbindung::SetzeSystem(&Uia);
        Bruecke = UiaBruecke::Erzeuge(0, *F.Baum, [] { return 1.0; });
        for (const auto& [id, k] : F.Baum->Stand()->Knoten()) Ids.push_back(id);
    }
};

void BM_AnbieterfragenAusVierFaeden(benchmark::State& state) {
    static Anbieter a;
    std::size_t i = static_cast<std::size_t>(state.thread_index()) * 2503;
    for (auto _ : state) {
        auto e = a.Bruecke->Element(a.Ids[i++ % a.Ids.size()]);
        orvane::plattform::uia::VARIANT v{};
        e->GetPropertyValue(orvane::plattform::uia::UIA_NamePropertyId, &v);
        a.Uia.VariantClear(&v);
    }
}
BENCHMARK(BM_AnbieterfragenAusVierFaeden)->Threads(4)->UseRealTime();

}  // namespace
