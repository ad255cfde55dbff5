// The MCP server as an agent meets it: how long from starting the program to the first
// `tools/list` answer, and what one `tools/call` costs over pipes beyond the tool's own work.

#include "mcp/protokoll/McpServer.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"

#include <benchmark/benchmark.h>
#include <ext/stdio_filebuf.h>

#include <condition_variable>
#include <fcntl.h>
#include <istream>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using orvane::mcp::McpServer;
using orvane::mcp::Werkzeug;
using orvane::plattform::JsonWert;

// Start-up to the first answer: the program reads no settings here (an empty settings folder),
// which is its normal path apart from one failed file open.
void StartBisWerkzeugliste(benchmark::State& zustand) {
    orvane::attrappen::TempOrdner ordner;
    for (auto _ : zustand) {
        std::mutex m;
        std::condition_variable signal;
        bool da = false;
        orvane::plattform::ProzessAufruf aufruf{
            .Programm = orvane::orte::McpProgramm,
            .Umgebung = {{"XDG_CONFIG_HOME", ordner.Pfad().string()}},
            .Eingabe = std::string(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})") + "\n",
            .AufZeile =
                [&](std::string_view zeile, orvane::plattform::Kanal kanal) {
                    if (kanal != orvane::plattform::Kanal::Ausgabe || zeile.find("\"tools\"") == zeile.npos) return;
                    std::lock_guard sperre(m);
                    da = true;
                    signal.notify_all();
                },
        };
        auto prozess = orvane::plattform::Prozess::Starte(aufruf);
        {
            std::unique_lock sperre(m);
            signal.wait(sperre, [&] { return da; });
        }
        zustand.PauseTiming();
        prozess.Warte();
        zustand.ResumeTiming();
    }
}
BENCHMARK(StartBisWerkzeugliste)->Unit(benchmark::kMillisecond);

// One round trip through the protocol core over a pair of pipes, with a tool that only echoes.
void WerkzeugaufrufUeberRohre(benchmark::State& zustand) {
    int hin[2], her[2];
    if (::pipe2(hin, O_CLOEXEC) != 0 || ::pipe2(her, O_CLOEXEC) != 0) {
        zustand.SkipWithError("pipe");
        return;
    }
    Werkzeug echo{.Name = "echo",
                  .Beschreibung = "Gibt den Text zurück.",
                  .Schema = JsonWert::parse(R"({"type":"object","properties":{"text":{"type":"string"}},"required":["text"]})"),
                  .Lauf = [](const JsonWert& a, std::stop_token) { return a.at("text").get<std::string>(); }};
    const McpServer server({echo}, "steuerhof", "1.0.0");
    std::thread dienst([&] {
        __gnu_cxx::stdio_filebuf<char> einPuffer(hin[0], std::ios::in);
        __gnu_cxx::stdio_filebuf<char> ausPuffer(her[1], std::ios::out);
        std::istream ein(&einPuffer);
        std::ostream aus(&ausPuffer);
        server.LaufeAsync(ein, aus);
    });
    __gnu_cxx::stdio_filebuf<char> antwortPuffer(her[0], std::ios::in);
    std::istream antworten(&antwortPuffer);
    const std::string anfrage =
        R"({"jsonrpc":"2.0","id":7,"method":"tools/call","params":{"name":"echo","arguments":{"text":"grün"}}})"
        "\n";
    std::string zeile;
    for (auto _ : zustand) {
        if (::write(hin[1], anfrage.data(), anfrage.size()) != static_cast<ssize_t>(anfrage.size())) {
            zustand.SkipWithError("write");
            break;
        }
        std::getline(antworten, zeile);
        benchmark::DoNotOptimize(zeile);
    }
    ::close(hin[1]);
    dienst.join();
}
BENCHMARK(WerkzeugaufrufUeberRohre)->Unit(benchmark::kMicrosecond);

}  // namespace
