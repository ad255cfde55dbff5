// Placing a release: `Einrichter::ProgrammeAblegenAsync` with five 30 MB programs and a plugin
// folder of 1,000 small files into a fresh program root (fixed copies and plugin in the root, the
// same again in the release folder, then "stand.json"), beside `cp` copying the same files to the
// same two places, in the same run. Wall time counts; the roots are removed outside the timing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "einrichtung/Einrichter.h"
#include "einrichtung/LinuxDienste.h"
#include "einrichtung/Systemart.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/TempOrdner.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane;
using einrichtung::Einrichter;

constexpr std::size_t kGroesse = 30u << 20;

// Nothing is registered, so the placement asks the system nothing.
class KeineProzesse : public einrichtung::IProzesse {
public:
    einrichtung::ProzessErgebnis LaufeAsync(const std::string&, const std::vector<std::string>&,
                                            std::stop_token) override {
        return {};
    }
    void StarteGeloest(const std::string&, const std::vector<std::string>&) override {}
    std::optional<std::string> Finde(std::string_view) override { return std::nullopt; }
};

struct Paket {
    attrappen::TempOrdner ordner;
    fs::path paket = ordner / "paket";
    std::vector<std::string> programme;

    Paket() {
        fs::create_directories(paket / "plugin");
        std::mt19937_64 zufall(7);
        std::vector<std::uint64_t> daten(kGroesse / sizeof(std::uint64_t));
        for (auto name : {Einrichter::Helfer, Einrichter::Mcp, Einrichter::Waechter, Einrichter::Einrichtung,
                          Einrichter::Installierer}) {
            for (auto& wert : daten) wert = zufall();
            const auto pfad = paket / name;
            std::ofstream(pfad, std::ios::binary)
                .write(reinterpret_cast<const char*>(daten.data()), static_cast<std::streamsize>(kGroesse));
            fs::permissions(pfad, fs::perms::owner_all);
            programme.push_back(pfad.string());
        }
        for (int i = 0; i < 1000; ++i) {
            const auto unter = paket / "plugin" / ("teil" + std::to_string(i % 10));
            fs::create_directories(unter);
            std::ofstream(unter / ("datei" + std::to_string(i) + ".md")) << std::string(2000, 'a' + i % 26) << "\n";
        }
        std::ofstream(paket / "fassung.txt") << "1.2.3.4\n";
    }
};

const Paket& Paketordner() {
    static const Paket paket;
    return paket;
}

void BM_ProgrammeAblegen(benchmark::State& zustand) {
    const auto& paket = Paketordner();
    const auto wurzel = paket.ordner / "wurzel";
    auto orte = einrichtung::Orte::Fuer(einrichtung::Systemart::Linux, (paket.ordner / "heim").string());
    orte.Programme = wurzel.string();
    orte.Plugin = (wurzel / "plugin").string();
    KeineProzesse prozesse;
    einrichtung::LinuxDienste dienste(orte, prozesse, orte.Heim, "");
    einrichtung::Pruefung pruefung;
    Einrichter einrichter(orte, dienste, prozesse, pruefung, paket.paket.string(), {}, einrichtung::Systemart::Linux);
    for (auto _ : zustand) {
        einrichter.ProgrammeAblegenAsync({});
        zustand.PauseTiming();
        fs::remove_all(wurzel);
        zustand.ResumeTiming();
    }
}

void BM_Cp(benchmark::State& zustand) {
    const auto& paket = Paketordner();
    const auto wurzel = paket.ordner / "cp";
    const auto fassung = wurzel / "fassungen" / "1.2.3.4";
    // One shell line per place: the folder, the plugin tree, the five programs.
    auto zeile = [&](const fs::path& ziel) {
        std::vector<std::string> a{"-c", "mkdir -p '" + ziel.string() + "' && cp -r '" + (paket.paket / "plugin").string() +
                                             "' '" + (ziel / "plugin").string() + "' && cp"};
        for (const auto& programm : paket.programme) a[1] += " '" + programm + "'";
        a[1] += " '" + ziel.string() + "/'";
        return a;
    };
    const auto root = zeile(wurzel);
    const auto release = zeile(fassung);
    for (auto _ : zustand) {
        for (const auto* a : {&root, &release}) {
            const auto lauf = plattform::Prozess::Laufe({.Programm = "sh", .Argumente = *a});
            if (lauf.Code != 0) zustand.SkipWithError("cp scheiterte");
        }
        zustand.PauseTiming();
        fs::remove_all(wurzel);
        zustand.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_ProgrammeAblegen)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Cp)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);
