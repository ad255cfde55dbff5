// The theme's two hot paths beside plain hash maps in the same run. A cold build of the light
// Fluent theme (palette, base text resources, every resource group, freeze) against filling a
// std::unordered_map with the same keys and new values of the same kinds; and the element
// resource lookup 40 levels deep that ends in the theme against the same walk over 40
// std::unordered_maps and the theme's map. Each level holds one other resource in both.

#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ui/elemente/StackPanel.h"
#include "ui/grafik/Brush.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/TextBoxBaseSchluessel.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace {

using namespace orvane::ui;

using Karte = std::unordered_map<const RessourcenSchluesselBasis*, std::any>;

// Every key a light build stores, with its value as a pattern for new ones.
std::vector<std::pair<const RessourcenSchluesselBasis*, std::any>> Eintraege() {
    auto hell = Fluent::Hell();
    std::vector<const RessourcenSchluesselBasis*> schluessel{
        Theme::Textfarbe().get(), Theme::Schriftfamilie().get(), Theme::Schriftgroesse().get(),
        TextBoxBaseSchluessel::Auswahl().get(), TextBoxBaseSchluessel::AuswahlText().get(),
        TextBoxBaseSchluessel::Caret().get()};
    for (const auto* liste : {&ThemeFarben::Alle(), &ThemeMasse::Alle()})
        for (const auto& k : *liste) schluessel.push_back(k.get());
    std::vector<std::pair<const RessourcenSchluesselBasis*, std::any>> eintraege;
    for (const auto* k : schluessel) {
        std::any wert;
        if (hell->Ressourcen().TryGetAllgemein(k, wert)) eintraege.emplace_back(k, std::move(wert));
    }
    return eintraege;
}

void KaltesHellesTheme(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Fluent::Baue(false, std::nullopt, Fluent::Standardschrift));
}
BENCHMARK(KaltesHellesTheme)->Unit(benchmark::kMicrosecond);

void UnorderedMapFuellen(benchmark::State& state) {
    const auto eintraege = Eintraege();
    state.counters["Eintraege"] = static_cast<double>(eintraege.size());
    for (auto _ : state) {
        Karte karte;
        for (const auto& [k, muster] : eintraege) {
            if (const auto* p = std::any_cast<std::shared_ptr<Brush>>(&muster); p != nullptr && *p) {
                auto* fest = dynamic_cast<const SolidColorBrush*>(p->get());
                karte[k] = std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(fest ? fest->Color : Color{}));
            } else {
                karte[k] = muster;
            }
        }
        benchmark::DoNotOptimize(karte);
    }
}
BENCHMARK(UnorderedMapFuellen)->Unit(benchmark::kMicrosecond);

constexpr int Tiefe = 40;

void RessourceSuchen40(benchmark::State& state) {
    auto fremd = RessourcenSchluessel<double>::Neu("Fremd");
    std::vector<std::shared_ptr<StackPanel>> kette;
    for (int i = 0; i < Tiefe; ++i) {
        kette.push_back(std::make_shared<StackPanel>());
        auto w = std::make_shared<ResourceDictionary>();
        w->Setze(fremd, 1.0);
        kette.back()->SetzeResources(w);
        if (i > 0) kette[static_cast<std::size_t>(i) - 1]->Children().Add(kette.back());
    }
    const auto& blatt = *kette.back();
    std::shared_ptr<Brush> wert;
    for (auto _ : state) {
        benchmark::DoNotOptimize(blatt.TryFindResource(ThemeFarben::ZeileGewaehlt(), wert));
        benchmark::DoNotOptimize(wert);
    }
}
BENCHMARK(RessourceSuchen40)->Unit(benchmark::kNanosecond);

void UnorderedMapSuche40(benchmark::State& state) {
    struct Ebene {
        Karte Ressourcen;
        const Ebene* Eltern = nullptr;
    };
    auto fremd = RessourcenSchluessel<double>::Neu("Fremd");
    std::vector<std::unique_ptr<Ebene>> kette;
    for (int i = 0; i < Tiefe; ++i) {
        kette.push_back(std::make_unique<Ebene>());
        kette.back()->Ressourcen[fremd.get()] = 1.0;
        if (i > 0) kette.back()->Eltern = kette[static_cast<std::size_t>(i) - 1].get();
    }
    Karte theme;
    for (auto& [k, w] : Eintraege()) theme[k] = w;
    const auto* gesucht = ThemeFarben::ZeileGewaehlt().get();
    std::shared_ptr<Brush> wert;
    for (auto _ : state) {
        const std::any* gefunden = nullptr;
        for (const Ebene* e = kette.back().get(); e != nullptr && gefunden == nullptr; e = e->Eltern)
            if (auto it = e->Ressourcen.find(gesucht); it != e->Ressourcen.end()) gefunden = &it->second;
        if (gefunden == nullptr)
            if (auto it = theme.find(gesucht); it != theme.end()) gefunden = &it->second;
        if (gefunden != nullptr)
            if (const auto* p = std::any_cast<std::shared_ptr<Brush>>(gefunden)) wert = *p;
        benchmark::DoNotOptimize(wert);
    }
}
BENCHMARK(UnorderedMapSuche40)->Unit(benchmark::kNanosecond);

}  // namespace
