// The UI core's hot paths beside their references in the same run: a property read against
// std::lower_bound on the same (index, value) pairs, and the dispatcher's queue and timers against
// GLib's main loop.

#include <benchmark/benchmark.h>
#include <glib.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "ui/kern/Dispatcher.h"
#include "ui/kern/DispatcherTimer.h"
#include "ui/kern/OrvaneObject.h"

namespace {

using namespace orvane::ui;

class Messobjekt : public OrvaneObject {
    ORVANE_UI_TYP(Messobjekt, OrvaneObject)
};

// Returns a copy of the list, but the pointers in it are the same properties for both benchmarks,
// so their indices agree.
std::vector<const OrvanePropertyVon<double>*> Eigenschaften() {
    // Registration happens once per process, although several benchmarks call this and each may be
    // run repeatedly; otherwise the same names would be registered on the type again.
    static const auto liste = [] {
        std::vector<const OrvanePropertyVon<double>*> l;
        for (int i = 0; i < 20; ++i) l.push_back(OrvanePropertyVon<double>::Register<Messobjekt>("Wert" + std::to_string(i)));
        return l;
    }();
    return liste;
}

void GetValueMit20Speichern(benchmark::State& state) {
    auto props = Eigenschaften();
    Messobjekt o;
    // Every property gets its own value, so the reads find 20 stored values rather than falling
    // back to defaults.
    for (std::size_t i = 0; i < props.size(); ++i) o.SetValue(props[i], static_cast<double>(i));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(o.GetValue(props[i]));
        // 7 and 20 share no divisor, so the walk 0, 7, 14, 1, 8, … reaches all 20 properties
        // before repeating and avoids a plain ascending order.
        i = (i + 7) % props.size();
    }
}
BENCHMARK(GetValueMit20Speichern);

void LowerBoundAuf20Paaren(benchmark::State& state) {
    auto props = Eigenschaften();
    std::vector<std::pair<std::int32_t, double>> paare;
    // Nothing sorts these pairs, so the binary search depends on Index() rising in the order of
    // registration.
    for (std::size_t i = 0; i < props.size(); ++i) paare.emplace_back(props[i]->Index(), static_cast<double>(i));
    std::size_t i = 0;
    for (auto _ : state) {
        const std::int32_t gesucht = props[i]->Index();
        auto it = std::lower_bound(paare.begin(), paare.end(), gesucht,
                                   [](const auto& p, std::int32_t k) { return p.first < k; });
        // No check against end() is needed, as the index sought comes from the same list the pairs
        // were built from.
        benchmark::DoNotOptimize(it->second);
        i = (i + 7) % props.size();
    }
}
BENCHMARK(LowerBoundAuf20Paaren);

constexpr int postAnzahl = 1'000'000;

void DispatcherPostUndAbarbeiten(benchmark::State& state) {
    auto d = Dispatcher::ErzeugeFrei(nullptr, Dispatcher::StandardSchlangenGrenze, Dispatcher::StandardZeitgeberGrenze);
    long summe = 0;
    // Built once outside the loop, so posting does not include making the callback. It holds summe
    // by reference and must not run after this function returns.
    auto arbeit = MacheRueckruf<void(const std::shared_ptr<void>&)>([&](const std::shared_ptr<void>&) { ++summe; });
    for (auto _ : state) {
        for (int i = 0; i < postAnzahl; ++i) d->Post(DispatcherPrioritaet::Normal, arbeit, nullptr);
        // Draining starts only after all posts, so the queue first grows to 1,000,000 entries, as
        // the GLib context does below.
        d->Abarbeiten();
    }
    benchmark::DoNotOptimize(summe);
    state.SetItemsProcessed(state.iterations() * postAnzahl);
}
BENCHMARK(DispatcherPostUndAbarbeiten)->Unit(benchmark::kMillisecond);

gboolean zaehle(gpointer daten) {
    ++*static_cast<long*>(daten);
    // Removes the source after one call. If it stayed, the idle source would be ready again at
    // once and the draining loop would never end.
    return G_SOURCE_REMOVE;
}

void GlibIdleUndIteration(benchmark::State& state) {
    // A context of its own keeps sources attached to the default context out of the measurement.
    GMainContext* kontext = g_main_context_new();
    long summe = 0;
    for (auto _ : state) {
        for (int i = 0; i < postAnzahl; ++i) {
            GSource* quelle = g_idle_source_new();
            g_source_set_callback(quelle, zaehle, &summe, nullptr);
            g_source_attach(quelle, kontext);
            // Attaching gave the context its own reference, so after this one is dropped the
            // source is freed once its callback has removed it.
            g_source_unref(quelle);
        }
        // FALSE means the call does not block; it returns false once nothing was dispatched, which
        // ends the loop.
        while (g_main_context_iteration(kontext, FALSE)) {
        }
    }
    benchmark::DoNotOptimize(summe);
    g_main_context_unref(kontext);
    state.SetItemsProcessed(state.iterations() * postAnzahl);
}
BENCHMARK(GlibIdleUndIteration)->Unit(benchmark::kMillisecond);

constexpr int timerAnzahl = 100'000;

void DispatcherTimerStartStopp(benchmark::State& state) {
    auto d = Dispatcher::ErzeugeFrei(nullptr, Dispatcher::StandardSchlangenGrenze, Dispatcher::StandardZeitgeberGrenze);
    std::vector<std::shared_ptr<DispatcherTimer>> timer;
    for (int i = 0; i < timerAnzahl; ++i) {
        timer.push_back(std::make_shared<DispatcherTimer>(d));
        // Spreads the intervals with the same 1000 + i % 977 as the GLib side: i = 976 gives 1976,
        // i = 977 starts again at 1000, each times 10,000.
        timer.back()->SetzeInterval(static_cast<std::int64_t>(1000 + i % 977) * 10'000);
    }
    for (auto _ : state) {
        // All timers are started before the first is stopped, so each stop works on a set of up to
        // 100,000 running ones. The timer objects are reused across iterations.
        for (auto& t : timer) t->Start();
        for (auto& t : timer) t->Stop();
    }
    state.SetItemsProcessed(state.iterations() * timerAnzahl);
}
BENCHMARK(DispatcherTimerStartStopp)->Unit(benchmark::kMillisecond);

// Only fills the callback slot: the context is never iterated, so no timeout is dispatched.
gboolean nie(gpointer) { return G_SOURCE_CONTINUE; }

void GlibTimeoutStartStopp(benchmark::State& state) {
    GMainContext* kontext = g_main_context_new();
    std::vector<GSource*> quellen(timerAnzahl);
    for (auto _ : state) {
        for (int i = 0; i < timerAnzahl; ++i) {
            // Sources are created inside the timed loop because a destroyed GSource cannot be
            // attached again, so creation is part of this figure, unlike the timers above.
            quellen[static_cast<std::size_t>(i)] = g_timeout_source_new(static_cast<guint>(1000 + i % 977));
            g_source_set_callback(quellen[static_cast<std::size_t>(i)], nie, nullptr, nullptr);
            g_source_attach(quellen[static_cast<std::size_t>(i)], kontext);
        }
        for (GSource* q : quellen) {
            // Destroying detaches the source and drops the context's reference; the unref then
            // gives up the one from creation, kept until now so that the pointer stays valid.
            g_source_destroy(q);
            g_source_unref(q);
        }
    }
    g_main_context_unref(kontext);
    state.SetItemsProcessed(state.iterations() * timerAnzahl);
}
BENCHMARK(GlibTimeoutStartStopp)->Unit(benchmark::kMillisecond);

}  // namespace
