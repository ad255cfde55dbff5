// The tool state report: `Werkzeugpfleger::StandAsync` over 100 tools whose version queries are
// real processes taking 50 ms each, beside `xargs -P6` running the same 100 queries with the same
// parallelism in the same run. The report should stay within 1.2x of xargs.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "helfer/werkzeugpflege/Werkzeugpfleger.h"
#include "plattform/Prozess.h"

namespace {

using namespace orvane;

const char* const Abfrage = "sleep 0.05; echo 1.2.3";

modell::Werkzeugkatalog Katalog() {
    std::vector<modell::WerkzeugEintrag> eintraege;
    for (int i = 0; i < 100; ++i)
        eintraege.push_back(
            {.Name = "t" + std::to_string(i),
             .Anzeige = "T" + std::to_string(i),
             .Abfrage = modell::TabelleVon<modell::Liste<std::string>>(
                 {{"linux", modell::ListeVon(std::vector<std::string>{"sh", "-c", Abfrage})}})});
    return {.Werkzeuge = modell::ListeVon(std::move(eintraege)),
            .Pruefungen = modell::ListeVon(std::vector<modell::PruefEintrag>{})};
}

void BM_StandAsync(benchmark::State& zustand) {
    kunde::HelferEinstellungen einstellungen{.Rechner = "R1"};
    einstellungen.Werkzeuge = kunde::WerkzeugEinstellung{.Modus = "benutzer"};
    helfer::Werkzeugpfleger pfleger({}, einstellungen, {});
    auto katalog = Katalog();
    for (auto _ : zustand) {
        auto meldung = pfleger.StandAsync(katalog, {}, {});
        if (!meldung.Werkzeuge || meldung.Werkzeuge->size() != 100) zustand.SkipWithError("Meldung unvollständig");
    }
}

void BM_XargsP6(benchmark::State& zustand) {
    const std::string befehl = "seq 100 | xargs -P6 -n1 sh -c '" + std::string(Abfrage) + "' x > /dev/null";
    for (auto _ : zustand) {
        auto aus = plattform::Prozess::Laufe({.Programm = "sh", .Argumente = {"-c", befehl}});
        if (aus.Code != 0) zustand.SkipWithError("xargs fehlgeschlagen");
    }
}

BENCHMARK(BM_StandAsync)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_XargsP6)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
