#pragma once

// Our decoder and the reference on the same file, in turns: each round decodes once with each
// (the order swapping from round to round), timed as CPU time of this one thread. The reported
// time is ours; the counters give both medians and the speed ratio reference ÷ ours (above 1:
// ours is faster). Register with ->Iterations(rounds)->UseManualTime().

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <vector>

namespace orvane::bench {

inline double ThreadSekunden() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    const std::size_t n = werte.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
}

// `eigen` and `referenz` decode once each and answer something benchmark::DoNotOptimize takes;
// `gleich` answers whether both decodes gave the same pixels, checked once before any timing.
template <typename Eigen, typename Referenz, typename Gleich>
void Wechselnd(benchmark::State& state, std::int64_t pixel, Eigen eigen, Referenz referenz, Gleich gleich) {
    if (!gleich(eigen(), referenz())) {
        state.SkipWithError("Pixel weichen von der Referenz ab");
        return;
    }
    std::vector<double> unsere, ihre;
    bool unsereZuerst = true;
    for (auto _ : state) {
        const auto messe = [](auto& dekodierer) {
            const double start = ThreadSekunden();
            benchmark::DoNotOptimize(dekodierer());
            return ThreadSekunden() - start;
        };
        double u, r;
        if (unsereZuerst) {
            u = messe(eigen);
            r = messe(referenz);
        } else {
            r = messe(referenz);
            u = messe(eigen);
        }
        unsereZuerst = !unsereZuerst;
        unsere.push_back(u);
        ihre.push_back(r);
        state.SetIterationTime(u);
    }
    const double mu = Median(unsere), mr = Median(ihre);
    state.counters["unser_ms"] = mu * 1e3;
    state.counters["referenz_ms"] = mr * 1e3;
    state.counters["verhaeltnis"] = mu > 0 ? mr / mu : 0.0;
    state.SetItemsProcessed(state.iterations() * pixel);
}

}  // namespace orvane::bench
