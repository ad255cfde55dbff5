// The computer scan: `Rechnerscan::PruefeAsync` over 12 stand-in programs (seven tools, five agent
// programs) that each take 50 ms to print their version, beside a shell loop that runs the same
// programs with "--version" one after the other, in the same run. The two server probes go to a
// closed port, so they cost a refused connection each. Wall time counts: the work is in children.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "einrichtung/Prozesse.h"
#include "einrichtung/Rechnerscan.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/FreierPort.h"
#include "tests/attrappen/TempOrdner.h"

namespace {

namespace fs = std::filesystem;
using namespace orvane;

struct Stummel {
    attrappen::TempOrdner ordner;
    fs::path bin = ordner / "bin";
    std::vector<std::string> programme;

    Stummel() {
        fs::create_directories(bin);
        for (const char* name : {"git", "docker", "dotnet", "node", "python3", "gh", "code", "agy", "claude", "codex",
                                 "gemini", "copilot"}) {
            const auto pfad = bin / name;
            std::ofstream(pfad) << "#!/bin/sh\nsleep 0.05\necho '" << name << " 1.2.3'\n";
            fs::permissions(pfad, fs::perms::owner_all);
            programme.push_back(pfad.string());
        }
    }
};

const Stummel& Stummelordner() {
    static const Stummel stummel;
    return stummel;
}

void BM_Rechnerscan(benchmark::State& zustand) {
    const auto& stummel = Stummelordner();
    einrichtung::Prozesse prozesse(einrichtung::Systemart::Linux,
                                   [&](std::string_view) { return std::optional<std::string>(stummel.bin.string()); });
    plattform::HttpOptionen optionen;
    const auto zu = std::to_string(attrappen::FreierPort());
    optionen.VerbindeZu = {"127.0.0.1:11434:127.0.0.1:" + zu, "127.0.0.1:1234:127.0.0.1:" + zu};
    einrichtung::Rechnerscan scan(prozesse, optionen, [&](const ki::KiProgramm& programm) {
        return ki::KiAufruf{.Gefunden = true, .Programm = (stummel.bin / programm.Name).string()};
    });
    for (auto _ : zustand) {
        const auto [werkzeuge, kis] = scan.PruefeAsync();
        if (werkzeuge.size() != 7 || kis.size() != 5 || kis[4].Fassung != "1.2.3")
            zustand.SkipWithError("unerwartetes Ergebnis");
    }
}

void BM_Shellschleife(benchmark::State& zustand) {
    const auto& stummel = Stummelordner();
    std::string zeile = "for p in";
    for (const auto& programm : stummel.programme) zeile += " '" + programm + "'";
    zeile += "; do \"$p\" --version; done";
    for (auto _ : zustand) {
        const auto lauf = plattform::Prozess::Laufe({.Programm = "sh", .Argumente = {"-c", zeile}});
        if (lauf.Code != 0) zustand.SkipWithError("die Schleife scheiterte");
    }
}

}  // namespace

BENCHMARK(BM_Rechnerscan)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_Shellschleife)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);
