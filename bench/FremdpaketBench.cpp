// Packing a foreign build's output as tar.gz: 1 GiB in 50,000 files, beside GNU `tar czf` on the
// same folder in the same run. The files are a quarter random and the rest repeated text, so
// that gzip has real work on both kinds of content and the package stays below the 500 MB limit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <random>

#include "helfer/fremdbau/Fremdpaket.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/TempOrdner.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane;

constexpr std::size_t Dateien = 50000;
constexpr std::size_t Gesamt = std::size_t{1} << 30;

const attrappen::TempOrdner& Ausgabe() {
    static attrappen::TempOrdner ordner;
    static bool fertig = false;
    if (!fertig) {
        std::mt19937_64 zufall(7);
        const std::size_t groesse = Gesamt / Dateien;
        std::string inhalt(groesse, ' ');
        for (std::size_t i = 0; i < Dateien; ++i) {
            for (std::size_t j = 0; j < groesse / 4; j += 8) {
                auto z = zufall();
                std::memcpy(inhalt.data() + j, &z, std::min<std::size_t>(8, groesse / 4 - j));
            }
            for (std::size_t j = groesse / 4; j < groesse; ++j) inhalt[j] = "fremdbau "[j % 9];
            ordner.Schreibe("aus/d" + std::to_string(i / 1000) + "/f" + std::to_string(i), inhalt);
        }
        fertig = true;
    }
    return ordner;
}

void TarGzFremdpaket(benchmark::State& state) {
    const auto& ordner = Ausgabe();
    helfer::Fremdpaket f(std::make_shared<helfer::BauStarter>(), [](std::string_view n) { return std::string(n); },
                         "linux");
    modell::FremdbauEingabe e{.Ziel = "linux-x64", .Form = "tar.gz", .Name = "werk", .Signieren = false};
    for (auto _ : state) {
        fs::remove_all(ordner / "paket");
        f.SchnuerenAsync(&e, ordner / "aus", ordner / "paket", std::nullopt, {}, nullptr);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Gesamt));
}

void TarGzGnuTar(benchmark::State& state) {
    const auto& ordner = Ausgabe();
    for (auto _ : state) {
        auto e = plattform::Prozess::Laufe({.Programm = "tar",
                                            .Argumente = {"czf", (ordner / "gnu.tar.gz").string(), "-C",
                                                          (ordner / "aus").string(), "."}});
        if (e.Code != 0) state.SkipWithError("tar czf failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Gesamt));
}

BENCHMARK(TarGzFremdpaket)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(TarGzGnuTar)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
