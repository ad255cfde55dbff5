// What replacing files whole (a neighbour, flushed, renamed, the folder flushed) costs where the
// programs write lasting files:
// - `Helferstart`: the real helper from its fixed folder up to its start line, with the user's
//   agent files to edit (config.toml, AGENTS.md, the Gemini settings and rules), as at the first
//   start after an update;
// - `Umschalten`: the switch's file work in the watchdog's store, the three fixed program copies
//   refreshed from the release (the built programs, about 200 MB together) and the state written;
// - `Herrichten`: the first round's check that every fixed copy is its release's own.
// Built from the commit before the flushes (without `Herrichten`), the first two measure the same
// work written in place.

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "bench/hilfen/Helferumgebung.h"
#include "modell/ressourcen/Fassungswechsel.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"
#include "waechter/Lager.h"

namespace {

namespace fs = std::filesystem;
namespace plattform = orvane::plattform;
using orvane::attrappen::DienstAttrappe;
using orvane::attrappen::TempOrdner;

void Lege(const fs::path& datei, const std::string& inhalt) {
    fs::create_directories(datei.parent_path());
    std::ofstream(datei, std::ios::binary | std::ios::trunc) << inhalt;
}

// The user's agent files as they are before the helper registers itself.
void AgentenDateien(const fs::path& heim) {
    std::string eigen;
    for (int i = 0; eigen.size() < 8000; ++i) eigen += "# eigene Zeile " + std::to_string(i) + "\n";
    Lege(heim / ".codex/config.toml", eigen);
    Lege(heim / ".codex/AGENTS.md", "# Regeln\n");
    Lege(heim / ".gemini/settings.json", R"({"theme": "dunkel", "mcpServers": {"steuerhof": {}}})");
    Lege(heim / ".gemini/GEMINI.md", "# Regeln\n");
    fs::create_directories(heim / ".gemini/antigravity");
    fs::remove(heim / ".gemini/config/mcp_config.json");
    fs::remove(heim / ".gemini/antigravity/mcp_config.json");
}

void Helferstart(benchmark::State& state) {
    DienstAttrappe dienst;
    dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc1"})"));
    TempOrdner ordner;
    // A fixed folder: the helper with the MCP program beside it, so the start registers it.
    const auto fest = ordner / "programme";
    fs::create_directories(fest);
    fs::copy_file(orvane::orte::HelferProgramm, fest / "orvane-steuerhof-helfer");
    Lege(fest / "orvane-steuerhof-mcp", "");
    const orvane::bench::Helferumgebung helferumgebung(ordner, dienst);
    const auto& einstellungen = helferumgebung.Einstellungen;
    const auto& umgebung = helferumgebung.Umgebung;
    for (auto _ : state) {
        AgentenDateien(ordner.Pfad());
        std::mutex m;
        std::condition_variable cv;
        int eingebunden = 0;
        bool bereit = false;
        const auto anfang = std::chrono::steady_clock::now();
        auto helfer = plattform::Prozess::Starte(
            {.Programm = (fest / "orvane-steuerhof-helfer").string(),
             .Argumente = {"--einstellungen", einstellungen.string()},
             .Umgebung = umgebung,
             .AufZeile = [&](std::string_view zeile, plattform::Kanal) {
                 std::lock_guard sperre(m);
                 if (zeile.starts_with("Andere KI eingebunden: ")) ++eingebunden;
                 if (zeile.starts_with("Steuerhof-Helfer für ")) bereit = true;
                 cv.notify_all();
             }});
        {
            std::unique_lock sperre(m);
            if (!cv.wait_for(sperre, std::chrono::seconds(30), [&] { return bereit; }))
                state.SkipWithError("keine Startzeile");
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count());
        helfer.Beende();
        if (eingebunden < 5) state.SkipWithError("weniger als fünf Dateien eingebunden");
    }
}
BENCHMARK(Helferstart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// Two installed releases of the built programs, told apart by one byte.
struct Zwei {
    TempOrdner Ordner;
    orvane::waechter::Lager Lager{Ordner / "daten", "linux-x64", std::string("unbenutzt")};

    Zwei() {
        const std::pair<const char*, const char*> programme[] = {
            {"orvane-steuerhof-helfer", orvane::orte::HelferProgramm},
            {"orvane-steuerhof-mcp", orvane::orte::McpProgramm},
            {"orvane-steuerhof-einrichtung", orvane::orte::EinrichtungProgramm}};
        for (const char* fassung : {"1.0.0.1", "1.0.0.2"}) {
            const auto ordner = Lager.Fassungen() / fassung;
            fs::create_directories(ordner);
            for (const auto& [name, quelle] : programme) {
                fs::copy_file(quelle, ordner / name);
                std::ofstream(ordner / name, std::ios::binary | std::ios::app) << fassung;
            }
        }
        Lager.Aktivieren("1.0.0.1");
        Lager.SchreibeStand(orvane::modell::Stand{.Aktiv = "1.0.0.1"});
    }
};

void Umschalten(benchmark::State& state) {
    Zwei zwei;
    const auto jetzt = plattform::DatumZeit::Aus(2026, 12, 19, 12);
    int runde = 0;
    for (auto _ : state) {
        const std::string ziel = ++runde % 2 == 1 ? "1.0.0.2" : "1.0.0.1";
        zwei.Lager.Aktivieren(ziel);
        zwei.Lager.SchreibeStand(orvane::modell::Fassungswechsel::Umgeschaltet(zwei.Lager.LiesStand(), ziel, jetzt));
    }
}
BENCHMARK(Umschalten)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void Herrichten(benchmark::State& state) {
    Zwei zwei;
    for (auto _ : state)
        if (zwei.Lager.FesteKopienHerstellen("1.0.0.1")) state.SkipWithError("wiederhergestellt");
}
BENCHMARK(Herrichten)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
}  // namespace
