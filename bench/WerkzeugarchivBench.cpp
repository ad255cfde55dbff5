// A vendor download of 300 MB checked with SHA-512, as the .NET SDK way fetches its archive:
// `Werkzeugarchiv::LadeAsync` streams the body once, hashing each piece as it writes it. The
// reference is the shell's way of doing the same, curl into a file and then sha512sum over it,
// against the same HTTPS stand-in in the same run.

#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "plattform/Krypto.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/HerstellerAttrappe.h"
#include "tests/attrappen/TempOrdner.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using orvane::attrappen::HerstellerAttrappe;
using orvane::attrappen::TempOrdner;
namespace plattform = orvane::plattform;
namespace werkzeugwege = orvane::werkzeugwege;

constexpr std::size_t Groesse = std::size_t{300} << 20;

struct Welt {
    HerstellerAttrappe hersteller{{"builds.dotnet.microsoft.com"}};
    std::string summe;
    TempOrdner ordner;

    Welt() {
        auto inhalt = std::make_shared<std::string>(Groesse, '\0');
        for (std::size_t i = 0; i < inhalt->size(); ++i) (*inhalt)[i] = static_cast<char>((i * 2654435761u) >> 13);
        summe = plattform::Sha512Hex(*inhalt);
        hersteller.Antworte("builds.dotnet.microsoft.com", "/sdk.tar.gz", {.Gross = inhalt});
    }
};

Welt& Gemeinsam() {
    static Welt welt;
    return welt;
}

void LadeAsync(benchmark::State& zustand) {
    auto& welt = Gemeinsam();
    plattform::WebHttp http(welt.hersteller.Optionen());
    for (auto _ : zustand) {
        werkzeugwege::Werkzeugarchiv::LadeAsync(http, "https://builds.dotnet.microsoft.com/sdk.tar.gz",
                                                welt.ordner / "sdk.tar.gz", plattform::HashArt::Sha512, welt.summe, {});
    }
    zustand.SetBytesProcessed(static_cast<std::int64_t>(zustand.iterations() * Groesse));
}
BENCHMARK(LadeAsync)->Unit(benchmark::kMillisecond)->UseRealTime();

void CurlUndSha512sum(benchmark::State& zustand) {
    auto& welt = Gemeinsam();
    const std::string datei = (welt.ordner / "curl.tar.gz").string();
    const std::string befehl = "curl -s -o '" + datei + "' --cacert '" + welt.hersteller.CaDatei().string() +
                               "' --noproxy '*' --connect-to builds.dotnet.microsoft.com:443:127.0.0.1:" +
                               std::to_string(welt.hersteller.Port()) +
                               " https://builds.dotnet.microsoft.com/sdk.tar.gz && sha512sum '" + datei + "'";
    for (auto _ : zustand) {
        const auto ergebnis = plattform::Prozess::Laufe({.Programm = "sh", .Argumente = {"-c", befehl}});
        if (ergebnis.Code != 0 || !ergebnis.Ausgabe.starts_with(welt.summe)) zustand.SkipWithError("curl failed");
    }
    zustand.SetBytesProcessed(static_cast<std::int64_t>(zustand.iterations() * Groesse));
}
BENCHMARK(CurlUndSha512sum)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
