// The idle helper: its resident set and CPU time over a minute of normal polling, beside a bare
// libcurl loop (bench/hilfen/CurlSchleife.cpp) that polls the same stand-in service every two
// seconds. Both run as processes of their own, so that each resident set holds only what its
// program needs. A helper that keeps memory it no longer needs,
// or spins while it waits, shows here.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "bench/hilfen/Helferumgebung.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"

namespace {

using orvane::attrappen::DienstAttrappe;
namespace plattform = orvane::plattform;
using namespace std::chrono_literals;

constexpr auto Dauer = 60s;

// A value of /proc/<pid>/status in KiB.
double StatusMiB(pid_t pid, std::string_view feld) {
    std::ifstream datei("/proc/" + std::to_string(pid) + "/status");
    std::string zeile;
    while (std::getline(datei, zeile))
        if (zeile.starts_with(feld) && zeile.size() > feld.size() && zeile[feld.size()] == ':')
            return static_cast<double>(std::stoll(zeile.substr(feld.size() + 1))) / 1024.0;
    return 0;
}

// User and system time of the process in seconds.
double CpuSekunden(pid_t pid) {
    std::ifstream datei("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string feld;
    unsigned long long nutzer = 0, system = 0;
    for (int i = 3; i <= 15 && rest >> feld; ++i) {
        if (i == 14) nutzer = std::stoull(feld);
        if (i == 15) system = std::stoull(feld);
    }
    return static_cast<double>(nutzer + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

void HelferLeerlauf(benchmark::State& state) {
    DienstAttrappe dienst;
    dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc1"})"));
    orvane::attrappen::TempOrdner ordner;
    const orvane::bench::Helferumgebung helferumgebung(ordner, dienst);
    const auto& einstellungen = helferumgebung.Einstellungen;
    const auto& umgebung = helferumgebung.Umgebung;
    const auto still = [](std::string_view, plattform::Kanal) {};
    for (auto _ : state) {
        auto helfer = plattform::Prozess::Starte({.Programm = orvane::orte::HelferProgramm,
                                                  .Argumente = {"--einstellungen", einstellungen.string()},
                                                  .Umgebung = umgebung,
                                                  .AufZeile = still});
        auto schleife = plattform::Prozess::Starte({.Programm = orvane::orte::CurlSchleife,
                                                    .Argumente = {dienst.Adresse()},
                                                    .AufZeile = still});
        std::this_thread::sleep_for(Dauer);
        state.counters["HelferRssMiB"] = StatusMiB(helfer.Pid(), "VmRSS");
        state.counters["HelferSpitzeMiB"] = StatusMiB(helfer.Pid(), "VmHWM");
        state.counters["HelferCpuS"] = CpuSekunden(helfer.Pid());
        state.counters["SchleifeRssMiB"] = StatusMiB(schleife.Pid(), "VmRSS");
        state.counters["SchleifeCpuS"] = CpuSekunden(schleife.Pid());
        state.counters["RssVerhaeltnis"] = state.counters["HelferRssMiB"] / state.counters["SchleifeRssMiB"];
        helfer.Beende();
        schleife.Beende();
    }
}
BENCHMARK(HelferLeerlauf)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
