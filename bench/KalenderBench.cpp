// Formatting dates with a calendar format beside strftime with the equivalent pattern, over the
// same million dates in one run. strftime gets its broken-down times ready-made (and once more
// with gmtime_r in the loop); Formatiere starts from the tick count every time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <vector>

#include "ui/controls/Kalenderformat.h"

namespace {

using orvane::ui::Datum;
using orvane::ui::Kalenderformat;

constexpr std::size_t Anzahl = 1'000'000;
// Ticks from 1 January 0001 to 1 January 1970.
constexpr std::int64_t UnixAnfang = 719'162 * Datum::TicksProTag;

struct Daten {
    std::vector<Datum> Werte;
    std::vector<std::tm> Teile;
    std::vector<std::time_t> Sekunden;
};

// Whole seconds between 1970 and 2037, so every date has a valid broken-down time.
const Daten& daten() {
    static const Daten d = [] {
        Daten neu;
        std::uint64_t x = 0x9E3779B97F4A7C15ULL;
        for (std::size_t i = 0; i < Anzahl; ++i) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            const auto sekunden = static_cast<std::time_t>(x % 2'100'000'000ULL);
            std::tm teile{};
            gmtime_r(&sekunden, &teile);
            neu.Werte.push_back(Datum::AusTicks(UnixAnfang + static_cast<std::int64_t>(sekunden) * Datum::TicksProSekunde));
            neu.Teile.push_back(teile);
            neu.Sekunden.push_back(sekunden);
        }
        return neu;
    }();
    return d;
}

void Formatiere(benchmark::State& state, const char* muster) {
    const auto format = Kalenderformat::Vorlagen::Finde("en-GB");
    const auto& d = daten();
    char puffer[128];
    for (auto _ : state) {
        std::int64_t summe = 0;
        for (const Datum& wert : d.Werte) summe += format->Formatiere(wert, muster, puffer);
        benchmark::DoNotOptimize(summe);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Anzahl));
}

// With `mitGmtime` the broken-down time is made in the loop, as Formatiere starts from ticks.
void Strftime(benchmark::State& state, const char* muster, bool mitGmtime) {
    const auto& d = daten();
    char puffer[128];
    for (auto _ : state) {
        std::int64_t summe = 0;
        for (std::size_t i = 0; i < Anzahl; ++i) {
            std::tm teile = d.Teile[i];
            if (mitGmtime) gmtime_r(&d.Sekunden[i], &teile);
            summe += static_cast<std::int64_t>(std::strftime(puffer, sizeof puffer, muster, &teile));
        }
        benchmark::DoNotOptimize(summe);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Anzahl));
}

BENCHMARK_CAPTURE(Formatiere, LangesDatumMitZeit, "dddd, dd MMMM yyyy HH:mm:ss")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Strftime, LangesDatumMitZeit, "%A, %d %B %Y %H:%M:%S", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Strftime, LangesDatumMitZeitUndGmtime, "%A, %d %B %Y %H:%M:%S", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Formatiere, KurzesDatum, "dd/MM/yyyy")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Strftime, KurzesDatum, "%d/%m/%Y", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Strftime, KurzesDatumUndGmtime, "%d/%m/%Y", true)->Unit(benchmark::kMillisecond);

}  // namespace
