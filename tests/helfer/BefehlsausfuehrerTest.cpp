// Chat commands with real git repositories, a stand-in `claude` script and the stand-in service.

#include "helfer/Befehlsausfuehrer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "modell/ModellJson.h"
#include "plattform/Json.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/helfer/TestUhr.h"
#include "tests/kunde/GitTestRepo.h"

namespace orvane::helfer {
namespace {

using attrappen::DienstAttrappe;
using modell::Befehl;
using modell::BefehlsArt;
using testgit::Git;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::vector<std::string> Zeilen(const fs::path& datei) {
    std::ifstream ein(datei);
    std::vector<std::string> zeilen;
    for (std::string zeile; std::getline(ein, zeile);) zeilen.push_back(zeile);
    return zeilen;
}

class BefehlsausfuehrerTest : public ::testing::Test {
protected:
    attrappen::TempOrdner temp;
    fs::path origin = temp / "origin.git";
    fs::path repo;
    fs::path tmp = temp / "tmp";
    fs::path log = temp / "claude.log";
    fs::path code = temp / "code";
    fs::path warte = temp / "warte";
    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKunde> kunde = std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms);
    std::map<std::string, std::string> sitzungen;

    void SetUp() override {
        fs::create_directories(origin);
        fs::create_directories(tmp);
        Git(origin, {"init", "-q", "--bare", "-b", "main"});
        repo = testgit::NeuesRepo(temp / "repo", origin.string());
        Git(repo, {"push", "-q", "-u", "origin", "main"});
        // Logs its folder and arguments one per line, waits while ./warte exists, exits with ./code.
        const auto skript = temp / "claude";
        std::ofstream(skript) << "#!/bin/sh\npwd >> '" << log.string() << "'\nfor a in \"$@\"; do echo \"$a\" >> '"
                              << log.string() << "'; done\nwhile [ -e '" << warte.string()
                              << "' ]; do sleep 0.05; done\ngit -c user.name=t -c user.email=t@example.org commit -q --allow-empty -m Notiz 2>/dev/null\n"
                              << "echo '{\"result\":\"fertig bis B\"}'\nexit $(cat '" << code.string()
                              << "' 2>/dev/null || echo 0)\n";
        fs::permissions(skript, fs::perms::owner_all);
        dienst.Antworte("POST", "/api/befehle/1/stand", DienstAttrappe::Antwort::Leer(200));
    }

    TestUhr uhr;
    std::optional<fs::path> projekte;

    std::unique_ptr<Befehlsausfuehrer> Neu(ProzessLaeufer prozess = {}) {
        kunde::HelferEinstellungen einstellungen{.Dienst = "http://dienst", .Schluessel = "k", .Rechner = "pc1"};
        einstellungen.Repos = modell::Tabelle<std::string>(
            std::make_shared<const std::map<std::string, std::string>>(std::map<std::string, std::string>{{"p", repo.string()}}));
        einstellungen.Claude = (temp / "claude").string();
        return std::make_unique<Befehlsausfuehrer>(
            kunde, einstellungen,
            [this](std::string_view id) -> std::optional<std::string> {
                auto it = sitzungen.find(std::string(id));
                if (it == sitzungen.end()) return std::nullopt;
                return it->second;
            },
            [](std::string_view) { return std::nullopt; },
            BefehlsOptionen{.Prozess = std::move(prozess), .Uhr = &uhr, .Projektordner = projekte, .Temp = tmp});
    }
    std::vector<std::string> Staende() {
        std::vector<std::string> staende;
        for (const auto& a : dienst.Anfragen("POST", "/api/befehle/1/stand")) {
            const auto wert = plattform::Json::Lies(a.Inhalt);
            staende.push_back(wert["stand"].get<std::string>() + ": " +
                              (wert["meldung"].is_null() ? "null" : wert["meldung"].get<std::string>()));
        }
        return staende;
    }
};

TEST_F(BefehlsausfuehrerTest, StartMakesOneWorktreeAndRunIfTheServiceReturnsTheCommandAgain) {
    const auto befehl = Befehl{.Nr = 1, .Projekt = "p", .Art = BefehlsArt::Starten, .Aufgabe = "SW.12", .Text = "bau"};
    dienst.Antworte("GET", "/api/befehle", DienstAttrappe::Antwort::Json("[" + modell::ModellJson::Schreibe(befehl) + "]"));
    std::ofstream(warte) << "";
    auto ausfuehrer = Neu();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ausfuehrer->AbholenAsync(), 1);
    for (int i = 0; i < 200 && !fs::exists(log); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(ausfuehrer->Laufend(), 1);
    fs::remove(warte);
    for (int i = 0; i < 500 && ausfuehrer->Laufend() > 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(ausfuehrer->Laufend(), 0);

    const auto zeilen = Zeilen(log);
    ASSERT_EQ(zeilen.size(), 9u);
    const fs::path baum = zeilen[0];
    const auto kurz = baum.filename().string().substr(std::string("steuerhof-").size());
    EXPECT_EQ(baum, fs::canonical(repo / ".claude" / "worktrees" / ("steuerhof-" + kurz)));
    EXPECT_EQ(kurz.size(), 8u);
    EXPECT_EQ(Git(baum, {"branch", "--show-current"}), "claude/" + kurz + "/steuerhof-sw-12\n");
    EXPECT_EQ(std::vector<std::string>(zeilen.begin() + 1, zeilen.end()),
              (std::vector<std::string>{"-p", "Auftrag vom Steuerhof: bau", "--session-id", zeilen[4],
                                        "--permission-mode", "auto", "--name", "Steuerhof SW.12"}));
    EXPECT_TRUE(zeilen[4].starts_with(kurz));
    EXPECT_EQ(std::distance(fs::directory_iterator(repo / ".claude" / "worktrees"), fs::directory_iterator()), 1);
    EXPECT_EQ(Staende(), (std::vector<std::string>{"Erledigt: null"}));
}

TEST_F(BefehlsausfuehrerTest, FailuresAreReportedWithTheirMessage) {
    sitzungen["1a2b3c4d-0000-0000-0000-000000000000"] = repo.string();
    struct Fall {
        Befehl befehl;
        std::string meldung;
    };
    std::ofstream(code) << "1";
    const std::vector<Fall> faelle{
        {{.Nr = 1, .Projekt = "p", .Art = BefehlsArt::Fortsetzen, .SitzungsId = "1a2b3c4d-0000-0000-0000-000000000000"},
         "claude endete mit 1"},
        {{.Nr = 1, .Projekt = "p", .Art = BefehlsArt::Antworten, .SitzungsId = "1a2b3c4dffff"},
         "Sitzung 1a2b3c4d ist auf diesem Rechner unbekannt."},
        {{.Nr = 1, .Projekt = "p", .Art = BefehlsArt::Fortsetzen}, "Sitzung fehlt."},
        {{.Nr = 1, .Projekt = "q", .Art = BefehlsArt::Starten},
         "Kein lokaler Pfad für q: in steuerhof.json unter \"repos\" eintragen oder einmal einen Chat im Repo starten."},
        {{.Nr = 1, .Projekt = "p", .Art = BefehlsArt::Uebernehmen}, "Nummer der Übergabe fehlt."},
        {{.Nr = 1, .Projekt = "p", .Art = static_cast<BefehlsArt>(9)}, "Befehl 9 kann dieser Helfer nicht ausführen."},
    };
    auto ausfuehrer = Neu();
    for (const auto& fall : faelle) {
        dienst.Vergiss();
        ausfuehrer->AusfuehrenAsync(fall.befehl);
        EXPECT_EQ(Staende(), (std::vector<std::string>{"Fehlgeschlagen: " + fall.meldung}))
            << fall.meldung;
    }
}

TEST_F(BefehlsausfuehrerTest, HandOverOfADetachedCheckoutLeavesNoBundle) {
    sitzungen["s1"] = repo.string();
    Git(repo, {"checkout", "-q", "--detach"});
    Neu()->AusfuehrenAsync(Befehl{.Nr = 1, .Projekt = "p", .Art = BefehlsArt::Abgeben, .SitzungsId = "s1",
                                  .ZielRechner = "pc2"});
    EXPECT_EQ(Staende(), (std::vector<std::string>{
                             "Fehlgeschlagen: Kein Zweig ausgecheckt – nichts abzugeben."}));
    EXPECT_TRUE(fs::is_empty(tmp));
}

TEST_F(BefehlsausfuehrerTest, BundleAboveFiftyMebibytesIsRefused) {
    sitzungen["s1"] = repo.string();
    Git(repo, {"checkout", "-q", "-b", "claude/x/a"});
    auto ausfuehrer = Neu([](std::string_view programm, const std::vector<std::string>& argumente,
                             const fs::path& ordner, std::stop_token stop) {
        if (programm == "git" && argumente.size() > 4 && argumente[2] == "bundle") {
            std::ofstream aus(argumente[4], std::ios::binary);
            aus.seekp(52'428'800);
            aus.put('x');
            return Prozessausgabe{.Code = 0};
        }
        return ProzessStarter::LaufeAsync(programm, argumente, ordner, stop);
    });
    ausfuehrer->AusfuehrenAsync(
        Befehl{.Nr = 1, .Projekt = "p", .Art = BefehlsArt::Abgeben, .SitzungsId = "s1", .ZielRechner = "pc2"});
    EXPECT_EQ(Staende(),
              (std::vector<std::string>{"Fehlgeschlagen: Bündel zu gross (50 MB)."}));
    EXPECT_TRUE(fs::is_empty(tmp));
}

TEST_F(BefehlsausfuehrerTest, HandOverIsTakenOverInASecondClone) {
    sitzungen["s1"] = repo.string();
    Git(repo, {"checkout", "-q", "-b", "claude/x/a"});
    dienst.Antworte("POST", "/api/uebergaben", DienstAttrappe::Antwort::Json(R"({"nr":7})"));
    Neu()->AusfuehrenAsync(Befehl{.Nr = 1, .Projekt = "p", .Art = BefehlsArt::Abgeben, .SitzungsId = "s1",
                                  .Text = "Bitte abgeben.", .ZielRechner = "pc2"});
    ASSERT_EQ(Staende(), (std::vector<std::string>{"Erledigt: null"}));
    const auto hoch = dienst.Anfragen("POST", "/api/uebergaben");
    ASSERT_EQ(hoch.size(), 1u);
    EXPECT_EQ(hoch[0].Parameter("zweig"), "claude/x/a");
    const auto zeilen = Zeilen(log);
    EXPECT_TRUE(zeilen[2].ends_with("Danach nichts mehr ändern.")) << zeilen[2];  // no hint for the stock text

    // The second computer: a clone of the same origin.
    dienst.Vergiss();
    repo = temp / "zweiter";
    Git(temp.Pfad(), {"clone", "-q", origin.string(), repo.string()});
    dienst.Antworte("GET", "/api/uebergaben/7",
                    DienstAttrappe::Antwort::Text(hoch[0].Inhalt)
                        .MitKopfzeile("X-Zweig", "claude/x/a")
                        .MitKopfzeile("X-Notiz", hoch[0].Kopfzeilen.Wert("X-Notiz").value_or("")));
    fs::remove(log);
    Neu()->AusfuehrenAsync(Befehl{.Nr = 1, .Projekt = "p", .Art = BefehlsArt::Uebernehmen, .Aufgabe = "SW.3",
                                  .Uebergabe = 7});
    EXPECT_EQ(Staende(), (std::vector<std::string>{"Erledigt: null"}));
    const auto danach = Zeilen(log);
    ASSERT_GE(danach.size(), 3u);
    EXPECT_EQ(Git(danach[0], {"branch", "--show-current"}), "claude/x/a\n");
    EXPECT_EQ(danach[2], "Übernahme vom Steuerhof: Du setzt eine Arbeit fort, die ein anderer Rechner abgegeben hat "
                         "(Zweig claude/x/a). Übernimm zuerst die Aufgabe SW.3 mit uebernehmen. Übergabenotiz: fertig bis B");
    EXPECT_TRUE(fs::is_empty(tmp));
}

TEST_F(BefehlsausfuehrerTest, HandedOverBranchThatCouldActAsAnOptionIsRefusedBeforeGitRuns) {
    for (const std::string zweig : {"-x", "--upload-pack=touch", "a..b", "main", ""}) {
        dienst.Vergiss();
        dienst.Antworte("GET", "/api/uebergaben/7", DienstAttrappe::Antwort::Text("x").MitKopfzeile("X-Zweig", zweig));
        std::vector<std::string> programme;
        Neu([&](std::string_view programm, const std::vector<std::string>&, const fs::path&, std::stop_token) {
            programme.emplace_back(programm);
            return Prozessausgabe{.Code = 0};
        })->AusfuehrenAsync(Befehl{.Nr = 1, .Projekt = "p", .Art = BefehlsArt::Uebernehmen, .Uebergabe = 7});
        EXPECT_TRUE(programme.empty());
        EXPECT_EQ(Staende(), (std::vector<std::string>{"Fehlgeschlagen: Zweig „" + zweig + "“ der Übergabe 7 ist ungültig."}));
    }
}

TEST_F(BefehlsausfuehrerTest, FinishedChatsTranscriptsAreRemovedAfterTheDelay) {
    const std::string id = "0a1b2c3d-0000-4000-8000-000000000000";
    projekte = temp / "projects";
    const auto schreibe = [&] {
        fs::create_directories(*projekte / "a" / id);
        std::ofstream(*projekte / "a" / (id + ".jsonl")) << "{}";
        std::ofstream(*projekte / "a" / id / "x") << "{}";
        std::ofstream(*projekte / "a" / "andere.jsonl") << "{}";
    };
    const auto chats = [&](const std::string& meldung, const std::string& belegung) {
        dienst.Antworte("GET", "/api/chats",
                        DienstAttrappe::Antwort::Json(R"([{"chat":{"sitzungsId":")" + id + R"(","letzteMeldung":")" +
                                                      meldung + R"("},"belegung":)" + belegung + "}]"));
    };
    schreibe();
    auto ausfuehrer = Neu();
    chats("SW.12 läuft", "null");
    ausfuehrer->AbgeschlossenLoeschenAsync("p", id);
    EXPECT_TRUE(fs::exists(*projekte / "a" / (id + ".jsonl")));
    chats("SW.12 fertig", "null");
    ausfuehrer->AbgeschlossenLoeschenAsync("p", id);
    EXPECT_FALSE(fs::exists(*projekte / "a" / (id + ".jsonl")));
    EXPECT_FALSE(fs::exists(*projekte / "a" / id));
    EXPECT_TRUE(fs::exists(*projekte / "a" / "andere.jsonl"));
    ausfuehrer->AbgeschlossenLoeschenAsync("p", "../a");  // no GUID: not even asked
    EXPECT_EQ(dienst.Anfragen("GET", "/api/chats").size(), 2u);
}

TEST(Befehlsausfuehrer, WorkNamesAndNotes) {
    EXPECT_EQ(Befehlsausfuehrer::Arbeit("SW.12"), "steuerhof-sw-12");
    EXPECT_EQ(Befehlsausfuehrer::Arbeit("Über Größe!"), "steuerhof-ber-gr-e");
    EXPECT_EQ(Befehlsausfuehrer::Arbeit(std::nullopt), "steuerhof-auftrag");
    EXPECT_EQ(Befehlsausfuehrer::Arbeit(std::string(50, 'a')), "steuerhof-" + std::string(40, 'a'));
    EXPECT_EQ(Befehlsausfuehrer::Notiz("  {\"result\":\"a\\r\\nb\"}\n"), "a\nb");
    std::string viele;
    for (int i = 0; i < 25; ++i) viele += "z" + std::to_string(i) + "\r\n";
    const auto zwanzig = Befehlsausfuehrer::Notiz(viele);
    EXPECT_EQ(std::count(zwanzig.begin(), zwanzig.end(), '\n'), 19);
    EXPECT_TRUE(zwanzig.ends_with("z19"));
    EXPECT_EQ(Befehlsausfuehrer::Notiz(std::string(9000, 'n')).size(), 8000u);
    EXPECT_EQ(Befehlsausfuehrer::NeueSitzung({"-p", "x", "--session-id"}), std::nullopt);
}

}  // namespace
}  // namespace orvane::helfer
