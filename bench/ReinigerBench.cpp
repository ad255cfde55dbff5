// Deleting a clean-up target: `Reiniger::Loesche` on a tree of 200,000 files in 2,000 folders,
// beside `rm -rf` on a copy of the same tree in the same run. Each iteration deletes a fresh copy
// made and flushed to the disk while the timer is paused.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "helfer/auftraege/Reiniger.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/TempOrdner.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane;

const attrappen::TempOrdner& Vorlage() {
    static const attrappen::TempOrdner ordner;
    static const bool angelegt = [] {
        for (int o = 0; o < 2000; ++o) {
            auto unter = ordner / "baum" / ("o" + std::to_string(o / 50)) / ("u" + std::to_string(o));
            fs::create_directories(unter);
            for (int d = 0; d < 100; ++d) std::ofstream(unter / ("d" + std::to_string(d))) << "x";
        }
        return true;
    }();
    (void)angelegt;
    return ordner;
}

fs::path Kopie(benchmark::State& zustand) {
    zustand.PauseTiming();
    auto ziel = Vorlage() / "kopie";
    fs::remove_all(ziel);
    plattform::Prozess::Laufe({.Programm = "cp", .Argumente = {"-a", (Vorlage() / "baum").string(), ziel.string()}});
    // The copy's pending writes would otherwise slow down whichever deletion follows it.
    ::sync();
    zustand.ResumeTiming();
    return ziel;
}

void BM_Loesche(benchmark::State& zustand) {
    for (auto _ : zustand) {
        auto ziel = Kopie(zustand);
        auto gesperrt = helfer::Reiniger::Loesche(ziel);
        if (!gesperrt.empty() || fs::exists(ziel)) zustand.SkipWithError("nicht alles gelöscht");
    }
}

void BM_RmRf(benchmark::State& zustand) {
    for (auto _ : zustand) {
        auto ziel = Kopie(zustand);
        plattform::Prozess::Laufe({.Programm = "rm", .Argumente = {"-rf", ziel.string()}});
        if (fs::exists(ziel)) zustand.SkipWithError("rm -rf liess etwas übrig");
    }
}

BENCHMARK(BM_Loesche)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RmRf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
