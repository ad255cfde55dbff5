#pragma once

// The computer's hardware for the tool report: processor, logical cores, memory and graphics
// adapters. Read once per process; concurrent first callers wait for the one reading and share
// its record. Each outside query is limited to 20 seconds and only ever leaves its part empty.

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "helfer/auftraege/ProzessStarter.h"
#include "modell/ressourcen/Ausstattung.h"
#include "plattform/windows/Maschinenregister.h"

namespace orvane::helfer {

class Ausstattungsleser {
public:
    // Where the reading takes processor and adapters from. Linux reads `Cpuinfo`.
    struct Quelle {
        std::string System = "linux";  // "linux", "macos" or "windows"
        std::string Cpuinfo = "/proc/cpuinfo";
        const plattform::windows::Maschinenregister* Register = nullptr;
    };

    static modell::Ausstattung LiesAsync(const ProzessLaeufer& starter, std::stop_token stop = {});
    static modell::Ausstattung NeuLesenAsync(const ProzessLaeufer& starter, std::stop_token stop = {});
    static modell::Ausstattung NeuLesenAsync(const ProzessLaeufer& starter, const Quelle& quelle,
                                             std::stop_token stop = {});
    // The program's standard output on exit code 0, otherwise (also on any failure) none.
    static std::optional<std::string> LaufeAsync(const ProzessLaeufer& starter, std::string_view programm,
                                                 const std::vector<std::string>& argumente, std::stop_token stop);

    static std::pair<std::optional<std::string>, std::vector<modell::Grafikkarte>> Windows(
        const plattform::windows::Maschinenregister& register_);
    static std::optional<std::string> AusCpuinfo(std::optional<std::string_view> text);
    static std::vector<modell::Grafikkarte> AusLspci(std::string_view text);
    static std::vector<modell::Grafikkarte> AusNvidiaSmi(std::string_view text);
    static std::vector<modell::Grafikkarte> AusSystemProfiler(std::string_view text);
};

}  // namespace orvane::helfer
