/*
 * Times turning 1,000 tasks into JSON text and back; both directions report throughput in bytes of
 * that text, so their rates compare directly.
 */
#include <benchmark/benchmark.h>

#include "modell/ModellJson.h"
#include "modell/arbeit/Aufgabe.h"

using namespace orvane::modell;

namespace {

// Entries differ only in Kennung and Reihenfolge, from "6s.0" with 0 to "6s.999" with 999 for
// 1,000 entries; the umlauts and dashes put non-ASCII characters into every entry.
std::vector<Aufgabe> Aufgaben(std::size_t anzahl) {
    std::vector<Aufgabe> liste;
    for (std::size_t i = 0; i < anzahl; ++i)
        liste.push_back(Aufgabe{.Projekt = "orvane", .Bereich = "helfer", .Etappe = "Etappe 6",
                                .Kennung = "6s." + std::to_string(i), .Titel = "Takt für Runden – ÄÖÜ",
                                .Stand = AufgabenStand::InArbeit, .Reihenfolge = static_cast<std::int32_t>(i),
                                .Verweis = "helfer/docs/roadmap.md – Etappe 6"});
    return liste;
}

void SchreibeListe(benchmark::State& zustand) {
    auto liste = Aufgaben(1000);
    std::size_t bytes = 0;
    for (auto _ : zustand) {
        auto text = ModellJson::Schreibe(liste);
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    zustand.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(SchreibeListe);

void LiesListe(benchmark::State& zustand) {
    // Written once before the loop, so only parsing is timed and each pass reads the same bytes.
    auto text = ModellJson::Schreibe(Aufgaben(1000));
    for (auto _ : zustand) benchmark::DoNotOptimize(ModellJson::Lies<std::vector<Aufgabe>>(text));
    zustand.SetBytesProcessed(static_cast<std::int64_t>(text.size() * zustand.iterations()));
}
BENCHMARK(LiesListe);

}  // namespace
