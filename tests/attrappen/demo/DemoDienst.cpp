// The stand-in central service as a small program for scripts/demo: it offers one build order to
// the computer "demo", starts the real helper against itself, prints every report and result the
// helper sends, and stops the helper once the order has its final state.
//
//     orvane-demo-dienst <helper program> <work folder> <repository>
//
// The helper gets a settings file in the work folder and the work folder's "tmp" as its temporary
// folder, so its worktree is visible there while it builds. Exit status 0 when the order finished,
// 1 when it failed or did not finish within three minutes, 2 for wrong arguments.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>

#include "modell/ModellJson.h"
#include "modell/bau/Bauauftrag.h"
#include "plattform/Datei.h"
#include "plattform/HttpDienst.h"
#include "plattform/Json.h"
#include "plattform/Krypto.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/EigenerTemp.h"
#include "tests/attrappen/FreierPort.h"

namespace {

using orvane::attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using orvane::modell::BauZustand;
namespace fs = std::filesystem;
namespace plattform = orvane::plattform;
namespace modell = orvane::modell;

// Lines from the service's threads and the helper's output, one whole line at a time.
std::mutex ausgabeMutex;
void Zeile(const std::string& text) {
    std::lock_guard sperre(ausgabeMutex);
    std::cout << text << std::endl;
}

// Every non-empty line indented by four blanks.
std::string Eingerueckt(const std::string& text) {
    std::string aus;
    bool zeilenanfang = true;
    for (char c : text) {
        if (zeilenanfang && c != '\n') aus += "    ";
        aus.push_back(c);
        zeilenanfang = c == '\n';
    }
    return aus;
}

using orvane::attrappen::FreierPort;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "Aufruf: orvane-demo-dienst <Helfer-Programm> <Arbeitsordner> <Repository>" << std::endl;
        return 2;
    }
    const fs::path programm = argv[1];
    const fs::path arbeit = argv[2];
    const fs::path repo = argv[3];

    std::mutex mutex;
    std::condition_variable fertig;
    modell::Bauauftrag auftrag{.Nr = 1,
                               .Projekt = "demo",
                               .VonRechner = "demo",
                               .AnRechner = "demo",
                               .Vorschrift = "paket",
                               .Stand = "main",
                               .Zustand = BauZustand::Neu};
    bool vergeben = false;
    // The state of the last report, by its member name.
    std::string zustand = "Neu";
    auto zuEndeGemeldet = [&] {
        return zustand == "Fertig" || zustand == "Fehlgeschlagen" || zustand == "Abgebrochen" || zustand == "Rot";
    };

    DienstAttrappe dienst;
    dienst.Antworte("GET", "/api/ich", Antwort::Json(R"({"name":"demo"})"));
    dienst.AntworteMit("GET", "/api/bauauftraege", [&](const DienstAttrappe::Anfrage&) {
        std::lock_guard sperre(mutex);
        if (vergeben) return Antwort::Json("[]");
        vergeben = true;
        auftrag.Zustand = BauZustand::Abgeholt;
        Zeile("Dienst: Auftrag 1 (paket aus main) an den Helfer vergeben.");
        return Antwort::Json("[" + modell::ModellJson::Schreibe(auftrag) + "]");
    });
    dienst.AntworteMit("GET", "/api/bauauftraege/1", [&](const DienstAttrappe::Anfrage&) {
        std::lock_guard sperre(mutex);
        return Antwort::Json(modell::ModellJson::Schreibe(auftrag));
    });
    dienst.AntworteMit("POST", "/api/bauauftraege/1/stand", [&](const DienstAttrappe::Anfrage& anfrage) {
        auto json = plattform::Json::Lies(anfrage.Inhalt);
        auto neu = json["zustand"].get<std::string>();
        std::string zeile = "Dienst: Stand " + neu;
        if (json["zeitlimitMinuten"].is_number())
            zeile += " (Zeitlimit " + std::to_string(json["zeitlimitMinuten"].get<int>()) + " Minuten)";
        if (json["protokoll"].is_string())
            zeile += ", Protokoll:\n" + Eingerueckt(json["protokoll"].get<std::string>());
        Zeile(zeile);
        std::lock_guard sperre(mutex);
        zustand = neu;
        if (zuEndeGemeldet()) fertig.notify_all();
        return Antwort::Leer(204);
    });
    dienst.AntworteMit("PUT", "/api/bauauftraege/1/ergebnisse/*", [&](const DienstAttrappe::Anfrage& anfrage) {
        auto name = anfrage.Pfad.substr(std::string("/api/bauauftraege/1/ergebnisse/").size());
        auto gemeldet = anfrage.Kopfzeilen.Wert("X-Sha256").value_or("");
        auto gerechnet = plattform::Sha256Hex(std::string_view(anfrage.Inhalt));
        Zeile("Dienst: Ergebnis " + name + " erhalten, " + std::to_string(anfrage.Inhalt.size()) + " Bytes, SHA-256 " +
              gemeldet + (gemeldet == gerechnet ? " (stimmt)" : " (stimmt NICHT)"));
        return Antwort::Leer(gemeldet == gerechnet ? 204 : 400);
    });

    auto port = FreierPort();
    auto einstellungen = arbeit / "steuerhof.json";
    plattform::JsonWert inhalt{{"dienst", dienst.Adresse()},
                               {"schluessel", "demo-schluessel"},
                               {"rechner", "demo"},
                               {"port", port},
                               {"repos", {{"demo", repo.string()}}},
                               {"bauen", "alle"}};
    plattform::Datei::Ersetze(einstellungen, plattform::Json::Schreibe(inhalt));
    fs::create_directories(arbeit / "tmp");
    Zeile("Dienst: Stellvertreter des Zentraldienstes auf " + dienst.Adresse());

    auto helfer = plattform::Prozess::Starte(
        {.Programm = programm.string(),
         .Argumente = {"--einstellungen", einstellungen.string()},
         .Umgebung = {{"TMPDIR", (arbeit / "tmp").string()},
                      {"XDG_CONFIG_HOME", (arbeit / "config").string()},
                      {"XDG_DATA_HOME", (arbeit / "daten").string()}},
         .AufZeile = [](std::string_view zeile, plattform::Kanal) { Zeile("Helfer: " + std::string(zeile)); }});

    bool zuEnde = false;
    {
        std::unique_lock sperre(mutex);
        zuEnde = fertig.wait_for(sperre, std::chrono::minutes(3), zuEndeGemeldet);
    }
    ::kill(helfer.Pid(), SIGTERM);
    if (!helfer.Warte(std::chrono::seconds(30))) helfer.Beende();

    std::lock_guard sperre(mutex);
    if (!zuEnde) {
        Zeile("Dienst: Der Auftrag wurde in drei Minuten nicht fertig.");
        return 1;
    }
    bool worktreeWeg = !fs::exists(orvane::attrappen::EigenerTemp(arbeit / "tmp") / "steuerhof-bau" / "1");
    Zeile("Dienst: Auftrag 1 endet mit " + zustand + "; der Worktree des Auftrags ist " +
          (worktreeWeg ? "weggeräumt." : "noch da."));
    return zustand == "Fertig" ? 0 : 1;
}
