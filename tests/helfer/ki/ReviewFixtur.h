#pragma once

// Fixtures of the review, release and roadmap runs: the executor's repositories and stand-in
// service, a stand-in `claude` whose answer the test writes, and a stand-in `dotnet` put in front
// of PATH for the test's lifetime. The local clone gets a commit identity, since the runs commit.

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "helfer/ki/KiWerkzeuge.h"
#include "modell/ModellJson.h"
#include "plattform/Datei.h"
#include "plattform/Json.h"
#include "tests/helfer/BauausfuehrerFixtur.h"
#include "tests/helfer/KiFixtur.h"
#include "tests/ki/KiAttrappen.h"

namespace orvane::helfer::fixtur {

// Puts a folder in front of the process's PATH and restores the old value.
class Suchpfad {
public:
    explicit Suchpfad(const fs::path& ordner) {
        const char* alt = std::getenv("PATH");
        if (alt) alt_ = alt;
        ::setenv("PATH", (ordner.string() + ":" + alt_.value_or("/usr/bin:/bin")).c_str(), 1);
    }
    ~Suchpfad() {
        if (alt_)
            ::setenv("PATH", alt_->c_str(), 1);
        else
            ::unsetenv("PATH");
    }
    Suchpfad(const Suchpfad&) = delete;
    Suchpfad& operator=(const Suchpfad&) = delete;

private:
    std::optional<std::string> alt_;
};

class ReviewTest : public AusfuehrerTest, protected KiProgramme {
protected:
    Suchpfad suchpfad{Bin};

    ReviewTest() {
        attrappen::KiAttrappe(Bin, "dotnet");
        Programm("claude");
    }

    // The local clone with identity; `dateien` as the first commit.
    void Anlegen(const std::map<std::string, std::string>& dateien) {
        repos.Anlegen(dateien);
        Git(repos.Repo, {"config", "user.name", "Helfer"});
        Git(repos.Repo, {"config", "user.email", "helfer@example.org"});
    }

    Bauausfuehrer& MitKi() {
        auto& a = Ausfuehrer();
        a.SetzeKiWerkzeuge(Werkzeuge(Einstellungen()));
        return a;
    }

    void Eingabe(std::int64_t nr, const plattform::JsonWert& json) {
        dienst.Antworte("GET", "/api/bauauftraege/" + std::to_string(nr) + "/eingabe",
                        attrappen::DienstAttrappe::Antwort::Text(json.dump()));
    }

    // The reviewer answers `text` after the shell fragment `vorher` ran in its folder.
    void Reviewer(const std::string& text, const std::string& vorher = "") {
        auto datei = Bin / "claude.antwort";
        plattform::Datei::Ersetze(datei, plattform::JsonWert{{"result", text}}.dump() + "\n");
        Skript("claude", "lauf", vorher + "\ncat '" + datei.string() + "'; exit 0\n");
    }
    void Dotnet(const std::string& lauf) { Skript("dotnet", "lauf", lauf); }
    std::vector<std::string> DotnetAufrufe() const {
        std::vector<std::string> liste;
        std::ifstream datei(Bin / "dotnet.aufrufe");
        for (std::string zeile; std::getline(datei, zeile);) liste.push_back(zeile);
        return liste;
    }

    // Bodies of the service's posts to a path.
    std::vector<plattform::JsonWert> Posts(const std::string& pfad) const {
        std::vector<plattform::JsonWert> liste;
        for (const auto& a : dienst.Anfragen("POST", pfad)) liste.push_back(plattform::Json::Lies(a.Inhalt));
        return liste;
    }

    std::string OriginMain() const {
        return std::string(plattform::Text::Getrimmt(Git(repos.Origin, {"rev-parse", "main"})));
    }
    std::string Nachricht(const std::string& rev = "main") const {
        return Git(repos.Origin, {"log", "-1", "--format=%B", rev});
    }

    void KeineOrdner(std::int64_t nr) const {
        for (const char* art : {"steuerhof-ki", "steuerhof-review", "steuerhof-security", "steuerhof-roadmap"})
            EXPECT_FALSE(fs::exists(eigenerTemp / art / std::to_string(nr))) << art;
        EXPECT_FALSE(fs::exists(eigenerTemp / "steuerhof-ki" / (std::to_string(nr) + "-main")));
    }
};

}  // namespace orvane::helfer::fixtur
