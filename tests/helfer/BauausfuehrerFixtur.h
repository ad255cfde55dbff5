#pragma once

// Fixtures of the executor's tests: real git repositories in a temporary folder (a source with a
// bare origin cloned from it, and the operator's local clone of that origin), the stand-in central
// service over real HTTP, and an executor with shortened durations between them. The system's
// temporary folder is redirected into the fixture, so worktrees and bundle files land there too,
// in the account's own folder below it (`eigenerTemp`).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "kunde/DienstKunde.h"
#include "kunde/HelferEinstellungen.h"
#include "modell/ModellJson.h"
#include "modell/bau/Bauauftrag.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Ordner.h"
#include "plattform/Privattemp.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::helfer::fixtur {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// git with a fixed identity; a failure raises with git's message.
inline std::string Git(const fs::path& ordner, std::vector<std::string> argumente) {
    argumente.insert(argumente.begin(), {"-C", ordner.string()});
    auto ergebnis = plattform::Prozess::Laufe({.Programm = "git",
                                               .Argumente = argumente,
                                               .Umgebung = {{"GIT_AUTHOR_NAME", "Test"},
                                                            {"GIT_AUTHOR_EMAIL", "test@example.org"},
                                                            {"GIT_COMMITTER_NAME", "Test"},
                                                            {"GIT_COMMITTER_EMAIL", "test@example.org"}}});
    if (ergebnis.Code != 0) throw plattform::UngueltigeOperation("git: " + ergebnis.Fehler);
    return ergebnis.Ausgabe;
}

// One rule of a rules file.
inline std::string Regel(std::string_view name, std::string_view befehl, std::string_view ergebnisse,
                         std::string_view weiteres = "", int minuten = 2) {
    return std::string(R"({"name":")") + std::string(name) + R"(","system":"linux","befehl":)" + std::string(befehl) +
           R"(,"ergebnisse":)" + std::string(ergebnisse) + R"(,"zeitlimit_minuten":)" + std::to_string(minuten) +
           std::string(weiteres) + "}";
}

inline std::string Vorschriftendatei(const std::vector<std::string>& regeln) {
    std::string text = R"({"vorschriften":[)";
    for (std::size_t i = 0; i < regeln.size(); ++i) text += (i ? "," : "") + regeln[i];
    return text + "]}";
}

// A source repository, its bare origin and the local clone the executor works with.
class Repos {
public:
    attrappen::TempOrdner Ordner;
    fs::path Quelle = Ordner / "quelle";
    fs::path Origin = Ordner / "origin.git";
    fs::path Repo = Ordner / "repo";

    // Commits the files in a new source, makes the bare origin of it and clones that.
    void Anlegen(const std::map<std::string, std::string>& dateien) {
        fs::create_directories(Quelle);
        Git(Quelle, {"init", "-q", "-b", "main"});
        Committe(dateien, "Anfang", false);
        Git(Ordner.Pfad(), {"clone", "-q", "--bare", Quelle.string(), Origin.string()});
        Git(Quelle, {"remote", "add", "origin", Origin.string()});
        Git(Ordner.Pfad(), {"clone", "-q", Origin.string(), Repo.string()});
    }

    // A new commit on the source's current branch, pushed to origin unless told otherwise; its hash.
    std::string Committe(const std::map<std::string, std::string>& dateien, std::string_view nachricht = "weiter",
                         bool schieben = true) {
        for (const auto& [name, inhalt] : dateien) {
            auto pfad = Quelle / name;
            fs::create_directories(pfad.parent_path());
            std::ofstream(pfad, std::ios::binary) << inhalt;
        }
        Git(Quelle, {"add", "-A"});
        Git(Quelle, {"commit", "-q", "-m", std::string(nachricht)});
        if (schieben) Git(Quelle, {"push", "-q", "origin", "HEAD"});
        return std::string(plattform::Text::Getrimmt(Git(Quelle, {"rev-parse", "HEAD"})));
    }
};

// One state report as the stand-in received it.
struct Meldung {
    std::string Zustand;
    std::optional<std::string> Protokoll;
    std::optional<std::int32_t> Minuten;
    plattform::JsonWert Auswertung;
};

// The executor against the stand-in and the repositories.
class AusfuehrerTest : public ::testing::Test {
protected:
    Repos repos;
    attrappen::DienstAttrappe dienst;
    plattform::Ordner::Umlenkung umlenkung{{.Temp = repos.Ordner / "tmp", .Cache = repos.Ordner / "cache"}};
    fs::path eigenerTemp = plattform::Privattemp::Wurzel();
    std::shared_ptr<kunde::DienstKunde> kunde = std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms);
    std::shared_ptr<BauStarter> starter = std::make_shared<BauStarter>(50ms);
    std::mutex fehlerMutex;
    std::vector<std::string> fehler;
    BauFristen fristen{.WacheTakt = 200ms, .ZwischenstandTakt = 200ms, .Nachfrist = 5s};
    std::unique_ptr<Bauausfuehrer> ausfuehrer;

    AusfuehrerTest() {
        fs::create_directories(repos.Ordner / "tmp");
        using Antwort = attrappen::DienstAttrappe::Antwort;
        dienst.Antworte("POST", "/api/bauauftraege/*", Antwort::Leer(204));
        dienst.Antworte("PUT", "/api/bauauftraege/*", Antwort::Leer(204));
    }

    kunde::HelferEinstellungen Einstellungen(plattform::JsonWert bauen = "alle") {
        return {.Rechner = "pc1",
                .Repos = modell::TabelleVon<std::string>({{"proj", repos.Repo.string()}}),
                .Bauen = std::move(bauen)};
    }

    Bauausfuehrer& Ausfuehrer(kunde::HelferEinstellungen einstellungen) {
        auto repo = einstellungen.Repos;
        ausfuehrer = std::make_unique<Bauausfuehrer>(
            kunde, kunde, starter, std::move(einstellungen),
            [repo](std::string_view projekt) -> std::optional<std::string> {
                if (!repo) return std::nullopt;
                auto eintrag = repo->find(std::string(projekt));
                if (eintrag == repo->end()) return std::nullopt;
                return eintrag->second;
            },
            [repo] {
                std::vector<std::string> ordner;
                if (repo)
                    for (const auto& [projekt, pfad] : *repo) ordner.push_back(pfad);
                return ordner;
            },
            Bauausfuehrer::RepoPaare{},
            BauausfuehrerOptionen{.Fristen = fristen, .Fehler = [this](std::string_view zeile) {
                                      std::lock_guard sperre(fehlerMutex);
                                      fehler.emplace_back(zeile);
                                  }});
        return *ausfuehrer;
    }
    Bauausfuehrer& Ausfuehrer() { return Ausfuehrer(Einstellungen()); }

    static modell::Bauauftrag Auftrag(std::int64_t nr, std::string vorschrift, std::string stand = "main") {
        return {.Nr = nr, .Projekt = "proj", .Vorschrift = std::move(vorschrift), .Stand = std::move(stand)};
    }

    std::vector<Meldung> Meldungen(std::int64_t nr) const {
        std::vector<Meldung> meldungen;
        for (const auto& anfrage : dienst.Anfragen("POST", "/api/bauauftraege/" + std::to_string(nr) + "/stand")) {
            auto json = plattform::Json::Lies(anfrage.Inhalt);
            Meldung meldung;
            meldung.Zustand = json["zustand"].get<std::string>();
            if (!json["protokoll"].is_null()) meldung.Protokoll = json["protokoll"].get<std::string>();
            if (json.contains("zeitlimitMinuten") && !json["zeitlimitMinuten"].is_null())
                meldung.Minuten = json["zeitlimitMinuten"].get<std::int32_t>();
            if (json.contains("auswertung")) meldung.Auswertung = json["auswertung"];
            meldungen.push_back(std::move(meldung));
        }
        return meldungen;
    }

    // The uploads of an order: result name → body.
    std::map<std::string, std::string> Hochgeladen(std::int64_t nr) const {
        std::map<std::string, std::string> dateien;
        auto vorsatz = "/api/bauauftraege/" + std::to_string(nr) + "/ergebnisse/";
        for (const auto& anfrage : dienst.Anfragen())
            if (anfrage.Methode == "PUT" && anfrage.Pfad.rfind(vorsatz, 0) == 0)
                dateien[anfrage.Pfad.substr(vorsatz.size())] = anfrage.Inhalt;
        return dateien;
    }

    fs::path Worktree(std::int64_t nr) const { return eigenerTemp / "steuerhof-bau" / std::to_string(nr); }
};

// The first final state the service was told for order `nr`, with its log ("Zustand: Protokoll").
inline std::optional<std::string> Schluss(const attrappen::DienstAttrappe& dienst, std::int64_t nr) {
    for (const auto& anfrage : dienst.Anfragen("POST", "/api/bauauftraege/" + std::to_string(nr) + "/stand")) {
        auto json = plattform::Json::Lies(anfrage.Inhalt);
        if (json["zustand"] != "Laeuft") return json["zustand"].get<std::string>() + ": " + json["protokoll"].get<std::string>();
    }
    return std::nullopt;
}

}  // namespace orvane::helfer::fixtur
