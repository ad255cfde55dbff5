// roadmap_lesen over 20,000 tasks that the stand-in service lists (200 stages of 100 tasks),
// the HTTP request included, beside jq grouping the same JSON by stage.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "mcp/werkzeuge/RoadmapWerkzeuge.h"
#include "plattform/Datei.h"
#include "plattform/Json.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"

namespace {

using orvane::attrappen::DienstAttrappe;
using orvane::plattform::JsonWert;

// Builds one shared fixture and times two readers of the same 20,000-entry JSON array. Werkzeuge
// fetches it through Dienst over HTTP, and a jq process reads it from a file. Gemeinsam creates
// the Stand on first use, ahead of the timing loop of whichever benchmark comes first, so building
// the data is not measured.
constexpr int Etappen = 200;
constexpr int JeEtappe = 100;

// Members initialise in declaration order: Datei and Werkzeuge read Ordner, and Werkzeuge needs
// Dienst.Adresse(), so both sources must stay above them.
struct Stand {
    orvane::attrappen::TempOrdner Ordner;
    DienstAttrappe Dienst;
    std::filesystem::path Datei = Ordner / "aufgaben.json";
    orvane::mcp::RoadmapWerkzeuge Werkzeuge{
        std::make_shared<orvane::kunde::DienstKundeMcp>(Dienst.Adresse(), "k"),
        orvane::mcp::ChatOrt{.Projekt = [](std::stop_token) { return std::optional<std::string>("o/r"); },
                             .Sitzung = {},
                             .Rechner = "pc1",
                             .Ordner = Ordner.Pfad().string()},
        {}};

    Stand() {
        JsonWert liste = JsonWert::array();
        for (int e = 0; e < Etappen; ++e) {
            for (int i = 0; i < JeEtappe; ++i) {
                // Stage 3, task 7 gets kennung "3.7" and reihenfolge 307. In each stage i % 3 == 0
                // holds for 34 of the 100 tasks, which become "Fertig".
                const auto kennung = std::to_string(e) + "." + std::to_string(i);
                liste.push_back({{"projekt", "o/r"},
                                 {"bereich", "UI"},
                                 {"etappe", "E" + std::to_string(e)},
                                 {"kennung", kennung},
                                 {"titel", "Aufgabe " + kennung + " mit einem Titel von mittlerer Länge"},
                                 {"stand", i % 3 == 0 ? "Fertig" : "Offen"},
                                 {"reihenfolge", e * JeEtappe + i},
                                 {"verweis", nullptr}});
            }
        }
        const auto text = liste.dump();
        // The file and the HTTP answer take the same dumped string, so both benchmarks parse
        // identical bytes.
        orvane::plattform::Datei::Ersetze(Datei, text);
        Dienst.Antworte("GET", "/api/aufgaben", DienstAttrappe::Antwort::Json(text));
    }
};

Stand& Gemeinsam() {
    static Stand stand;
    return stand;
}

void RoadmapLesen(benchmark::State& state) {
    auto& stand = Gemeinsam();
    for (auto _ : state) {
        auto text = stand.Werkzeuge.LesenAsync(std::string("UI"), {});
        benchmark::DoNotOptimize(text);
    }
}

void JqGruppiert(benchmark::State& state) {
    auto& stand = Gemeinsam();
    for (auto _ : state) {
        // Each iteration starts a new jq, so process start, file read and parsing count along with
        // the grouping.
        auto ergebnis = orvane::plattform::Prozess::Laufe(
            {.Programm = "jq", .Argumente = {"group_by(.etappe)", stand.Datei.string()}});
        benchmark::DoNotOptimize(ergebnis);
    }
}

BENCHMARK(RoadmapLesen)->Unit(benchmark::kMillisecond);
BENCHMARK(JqGruppiert)->Unit(benchmark::kMillisecond);

}  // namespace
