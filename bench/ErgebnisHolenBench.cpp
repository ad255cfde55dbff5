// Fetching a 1 GiB build result with `ergebnis_holen`: the body streams into the file, then the
// file's SHA-256 is compared with the order's digest before the result is deleted in the service.
// The reference is the shell's way of doing the same, curl into a file and sha256sum over it,
// against the same stand-in service in the same run. The peak resident size is reported so that
// a fetch which holds the result in memory shows.

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "mcp/werkzeuge/BauWerkzeuge.h"
#include "plattform/Krypto.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"

namespace {

using orvane::attrappen::DienstAttrappe;
using orvane::attrappen::TempOrdner;
namespace mcp = orvane::mcp;
namespace plattform = orvane::plattform;
namespace fs = std::filesystem;

// One Welt, built on first use, serves both benchmarks: it answers for the order, the result's
// bytes and the deletion, and holds the digest they are checked against. ErgebnisHolen calls the
// tool in this process, while CurlUndSha256sum starts a shell that loads the same path. Both get
// the Welt before their loops, so creating and hashing the content is not timed.
constexpr std::size_t Groesse = std::size_t{1} << 30;

// Linux gives ru_maxrss in KiB, hence the division by 1024. It is the highest value since the
// process started, so it includes the content built in Welt, and it leaves out child processes
// such as curl.
double SpitzeMiB() {
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    return static_cast<double>(nutzung.ru_maxrss) / 1024.0;
}

// The order of the members matters: kunde needs the address of dienst, and werkzeuge takes kunde,
// so each must be declared after what it uses.
struct Welt {
    DienstAttrappe dienst;
    TempOrdner ordner;
    std::string summe;
    std::shared_ptr<orvane::kunde::DienstKundeMcp> kunde =
        std::make_shared<orvane::kunde::DienstKundeMcp>(dienst.Adresse(), "k");
    mcp::BauWerkzeuge werkzeuge{kunde,
                                mcp::ChatOrt{.Projekt = [](std::stop_token) { return std::optional<std::string>("o/r"); },
                                             .Sitzung = [](std::stop_token) { return std::optional<std::string>("s"); },
                                             .Rechner = "pc1",
                                             .Ordner = "."}};

    Welt() {
        std::string inhalt(Groesse, '\0');
        // Each byte is bits 13 to 20 of the product, which gives varied but repeatable content: i
        // = 0 yields 0, i = 1 yields 187.
        for (std::size_t i = 0; i < inhalt.size(); ++i) inhalt[i] = static_cast<char>((i * 2654435761u) >> 13);
        // The digest has to be taken before the content is moved into the answer below.
        summe = plattform::Sha256Hex(inhalt);
        dienst.Antworte("GET", "/api/bauauftraege/4",
                        DienstAttrappe::Antwort::Json(R"({"nr":4,"anRechner":"mac","vorschrift":"osx",)"
                                                      R"("zustand":"Fertig","ergebnisse":[{"name":"a.bin","groesse":)" +
                                                      std::to_string(Groesse) + R"(,"sha256":")" + summe + R"("}]})"));
        dienst.Antworte("GET", "/api/bauauftraege/4/ergebnisse/a.bin",
                        DienstAttrappe::Antwort::Text(std::move(inhalt)).MitKopfzeile("X-Sha256", summe));
        dienst.Antworte("DELETE", "/api/bauauftraege/4/ergebnisse/a.bin", DienstAttrappe::Antwort::Leer(204));
    }
};

Welt& Gemeinsam() {
    static Welt welt;
    return welt;
}

void ErgebnisHolen(benchmark::State& zustand) {
    auto& welt = Gemeinsam();
    const auto ziel = (welt.ordner / "holen").string();
    for (auto _ : zustand) {
        // Removing the previous round's folder is not timed. It also means that the file found
        // after the call must come from this round.
        zustand.PauseTiming();
        fs::remove_all(ziel);
        zustand.ResumeTiming();
        const auto antwort = welt.werkzeuge.ErgebnisHolenAsync(4, ziel, std::nullopt, {});
        if (antwort.find("Prüfsumme stimmt nicht") != std::string::npos || !fs::exists(fs::path(ziel) / "a.bin"))
            zustand.SkipWithError("fetch failed");
    }
    zustand.SetBytesProcessed(static_cast<std::int64_t>(zustand.iterations() * Groesse));
    zustand.counters["SpitzeMiB"] = SpitzeMiB();
}
BENCHMARK(ErgebnisHolen)->Unit(benchmark::kMillisecond)->UseRealTime();

void CurlUndSha256sum(benchmark::State& zustand) {
    auto& welt = Gemeinsam();
    const std::string datei = (welt.ordner / "curl.bin").string();
    // The address is joined without a slash, so it must end in one. The && keeps sha256sum from
    // running after a failed curl.
    const std::string befehl = "curl -s -o '" + datei + "' --noproxy '*' -H 'Authorization: Bearer k' '" +
                               welt.dienst.Adresse() + "api/bauauftraege/4/ergebnisse/a.bin' && sha256sum '" + datei +
                               "'";
    for (auto _ : zustand) {
        const auto ergebnis = plattform::Prozess::Laufe({.Programm = "sh", .Argumente = {"-c", befehl}});
        // sha256sum prints the digest before the file name, so comparing the start of the output
        // is enough. It also catches an HTTP error page, for which curl without -f still exits
        // with 0.
        if (ergebnis.Code != 0 || !ergebnis.Ausgabe.starts_with(welt.summe)) zustand.SkipWithError("curl failed");
    }
    zustand.SetBytesProcessed(static_cast<std::int64_t>(zustand.iterations() * Groesse));
}
// The work runs in child processes, whose CPU time the benchmark thread does not show, so wall
// time is measured.
BENCHMARK(CurlUndSha256sum)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
