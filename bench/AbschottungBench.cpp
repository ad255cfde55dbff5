// Searching a foreign build's output for the helper's access key: 1 GiB in 20,000 files, beside
// `grep -rlF` on the same folder in the same run. The key occurs nowhere, so both read every byte.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "helfer/fremdbau/Abschottung.h"
#include "helfer/fremdbau/Ausgabebaum.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/TempOrdner.h"

namespace {

using namespace orvane;

constexpr std::size_t Dateien = 20000;
constexpr std::size_t Gesamt = std::size_t{1} << 30;
const std::string Schluessel = "zugangsschluessel-des-helfers-0123456789";

const attrappen::TempOrdner& Ausgabe() {
    static attrappen::TempOrdner ordner;
    static bool fertig = false;
    if (!fertig) {
        std::mt19937_64 zufall(11);
        const std::size_t groesse = Gesamt / Dateien;
        std::string inhalt(groesse, ' ');
        for (std::size_t i = 0; i < Dateien; ++i) {
            for (std::size_t j = 0; j + 8 <= groesse; j += 8) {
                auto z = zufall();
                std::memcpy(inhalt.data() + j, &z, 8);
            }
            ordner.Schreibe("aus/d" + std::to_string(i / 500) + "/f" + std::to_string(i), inhalt);
        }
        fertig = true;
    }
    return ordner;
}

void SucheEnthaeltGeheimnis(benchmark::State& state) {
    const auto& ordner = Ausgabe();
    // The walk the packer reads and the search over it, as an order does them; grep walks too.
    for (auto _ : state)
        benchmark::DoNotOptimize(helfer::Abschottung::EnthaeltGeheimnis(
            helfer::Ausgabebaum::Lies(ordner / "aus", helfer::Ausgabebaum::Verweise::Gefolgt, UINT64_MAX, {}),
            Schluessel));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Gesamt));
}

void SucheGrep(benchmark::State& state) {
    const auto& ordner = Ausgabe();
    for (auto _ : state) {
        auto e = plattform::Prozess::Laufe(
            {.Programm = "grep", .Argumente = {"-rlF", Schluessel, (ordner / "aus").string()}});
        benchmark::DoNotOptimize(e.Code);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Gesamt));
}

}  // namespace

BENCHMARK(SucheEnthaeltGeheimnis)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SucheGrep)->Unit(benchmark::kMillisecond)->UseRealTime();
