// The real helper program carries out a chat command that the stand-in service keeps offering
// until its state arrives, and reports the commands it holds as aborted when it is stopped.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "modell/ModellJson.h"
#include "modell/bau/Befehl.h"
#include "plattform/Http.h"
#include "plattform/HttpDienst.h"
#include "plattform/Json.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/kunde/GitTestRepo.h"

namespace orvane::helfer {
namespace {

using attrappen::DienstAttrappe;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Shared ground for both tests: a repository with a bare origin, the service, a claude script that
// logs its arguments, and the helper's own port, through which a test can ask for its state while
// it runs.
class HelferBefehleProgramm : public ::testing::Test {
protected:
    // Declared before the paths because their initialisers build on it; members are initialised in
    // the order of declaration.
    attrappen::TempOrdner ordner;
    DienstAttrappe dienst;
    fs::path origin = ordner / "origin.git";
    fs::path repo;
    fs::path log = ordner / "claude.log";
    int port = 0;

    void SetUp() override {
        fs::create_directories(origin);
        testgit::Git(origin, {"init", "-q", "--bare", "-b", "main"});
        repo = testgit::NeuesRepo(ordner / "repo", origin.string());
        testgit::Git(repo, {"push", "-q", "origin", "main"});
        // Starting a server on port 0 lets the system pick a free port. It is stopped again so
        // that the helper can bind that number, which the test must know beforehand to query the
        // state.
        plattform::HttpDienst probe(0);
        probe.Starte();
        port = probe.Port();
        probe.Stoppe();
    }
    // The helper with a stand-in claude that logs its arguments and then sleeps `sekunden`.
    plattform::Prozess Starte(int sekunden) {
        // Each argument goes on a line of its own and is appended, so the log grows with each run
        // and its length tells how many chats were started. The sleep keeps a chat running long
        // enough to be observed.
        const auto claude = ordner.Schreibe("claude", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" +
                                                          log.string() + "'; done\nsleep " + std::to_string(sekunden) +
                                                          "\n");
        fs::permissions(claude, fs::perms::owner_all);
        const auto einstellungen = ordner.Schreibe(
            "steuerhof.json", plattform::Json::Schreibe(plattform::JsonWert{{"dienst", dienst.Adresse()},
                                                                             {"schluessel", "k"},
                                                                             {"rechner", "pc1"},
                                                                             {"port", port},
                                                                             {"claude", claude.string()},
                                                                             {"repos", {{"p", repo.string()}}}}));
        return plattform::Prozess::Starte({.Programm = orvane::orte::HelferProgramm,
                                           .Argumente = {"--einstellungen", einstellungen.string()},
                                           .Umgebung = {{"HOME", ordner.Pfad().string()},
                                                        {"XDG_CONFIG_HOME", (ordner / "config").string()},
                                                        {"XDG_DATA_HOME", (ordner / "daten").string()}},
                                           .Zeitlimit = 60s});
    }
    std::string Zustand() {
        plattform::HttpOptionen optionen;
        optionen.Zeitlimit = 5000ms;
        try {
            return plattform::Http("http://127.0.0.1:" + std::to_string(port), optionen).Hole("zustand").Inhalt;
        } catch (const std::exception&) {
            // The helper may not be listening yet, or no longer. An empty text simply contains
            // none of the patterns the callers search for, so polling goes on.
            return {};
        }
    }
    std::vector<std::string> Zeilen() const {
        std::ifstream ein(log);
        std::vector<std::string> zeilen;
        for (std::string zeile; std::getline(ein, zeile);) zeilen.push_back(zeile);
        return zeilen;
    }
};

TEST_F(HelferBefehleProgramm, StartsOneChatForACommandOfferedOnEveryFetch) {
    std::atomic<bool> gemeldet{false};
    const auto befehl = modell::Befehl{.Nr = 1, .Projekt = "p", .Rechner = "pc1", .Art = modell::BefehlsArt::Starten,
                                       .Aufgabe = "SW.12", .Text = "bau"};
    // The command is offered on each fetch until its state has arrived, so the helper itself must
    // recognise that it already holds number 1.
    dienst.AntworteMit("GET", "/api/befehle", [&](const DienstAttrappe::Anfrage&) {
        return DienstAttrappe::Antwort::Json(gemeldet ? "[]" : "[" + modell::ModellJson::Schreibe(befehl) + "]");
    });
    dienst.AntworteMit("POST", "/api/befehle/1/stand", [&](const DienstAttrappe::Anfrage&) {
        gemeldet = true;
        return DienstAttrappe::Antwort::Leer(200);
    });
    auto prozess = Starte(7);
    bool laufendGesehen = false;
    // Up to 300 rounds with a pause of 100 ms. The chat sleeps for 7 seconds, which leaves many
    // rounds in which the state can show one running command.
    for (int i = 0; i < 300 && !gemeldet; ++i) {
        std::this_thread::sleep_for(100ms);
        if (Zustand().find("\"laufend\":1") != std::string::npos) laufendGesehen = true;
    }
    ::kill(prozess.Pid(), SIGTERM);
    ASSERT_TRUE(prozess.Warte(20s));
    ASSERT_TRUE(gemeldet);
    EXPECT_TRUE(laufendGesehen);
    EXPECT_GE(dienst.Anfragen("GET", "/api/befehle").size(), 2u);  // offered again while it ran
    const auto staende = dienst.Anfragen("POST", "/api/befehle/1/stand");
    // Several offers, yet a single state: a second chat for the same command would report again.
    ASSERT_EQ(staende.size(), 1u);
    EXPECT_EQ(staende[0].Inhalt, R"({"stand":"Erledigt","meldung":null})");

    std::vector<fs::path> baeume(fs::directory_iterator(repo / ".claude" / "worktrees"), fs::directory_iterator());
    ASSERT_EQ(baeume.size(), 1u);
    // The worktree's folder name from its eleventh character on has to return in the branch name,
    // which ties the two together. The task `SW.12` becomes `sw-12` in the branch but stays as it
    // is in the chat's name.
    const auto kurz = baeume[0].filename().string().substr(10);
    EXPECT_EQ(testgit::Git(baeume[0], {"branch", "--show-current"}), "claude/" + kurz + "/steuerhof-sw-12\n");
    const auto zeilen = Zeilen();
    // A second run would have appended its arguments too, so eight lines also rule that out.
    ASSERT_EQ(zeilen.size(), 8u);  // one run
    EXPECT_EQ(zeilen[4], "--permission-mode");
    EXPECT_EQ(zeilen[5], "auto");
    EXPECT_EQ(zeilen[6], "--name");
    EXPECT_EQ(zeilen[7], "Steuerhof SW.12");
}

TEST_F(HelferBefehleProgramm, AStopReportsTheCommandsItHoldsAsAbortedOnce) {
    // Twenty handed out once; eight start, twelve wait behind them.
    std::string liste = "[";
    for (std::int64_t nr = 1; nr <= 20; ++nr)
        liste += (nr > 1 ? "," : "") + modell::ModellJson::Schreibe(modell::Befehl{
                                           .Nr = nr, .Projekt = "p", .Rechner = "pc1", .Art = modell::BefehlsArt::Starten,
                                           .Aufgabe = "SW." + std::to_string(nr), .Text = "bau"});
    // The first fetch gets all twenty and the next an empty list, so commands that are still held
    // must survive no longer being offered.
    dienst.AntworteNacheinander("GET", "/api/befehle",
                                {DienstAttrappe::Antwort::Json(liste + "]"), DienstAttrappe::Antwort::Json("[]")});
    dienst.Antworte("POST", "/api/befehle/*", DienstAttrappe::Antwort::Leer(200));
    // The sleep of 60 seconds outlasts the wait below, so no chat ends by itself and frees a place
    // for one of the waiting commands.
    auto prozess = Starte(60);
    // Counts started chats by an argument that appears as a whole line in the log, once for each
    // run.
    const auto laeufe = [&] {
        const auto zeilen = Zeilen();
        return std::count(zeilen.begin(), zeilen.end(), "--session-id");
    };
    for (int i = 0; i < 300 && laeufe() < 8; ++i) std::this_thread::sleep_for(100ms);
    // The pause gives a ninth chat time to show itself; without it, the exact count could be taken
    // just before one started.
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(laeufe(), 8);
    // The reported number covers the waiting commands as well: 8 started and 12 waiting make 20.
    EXPECT_NE(Zustand().find("\"laufend\":20"), std::string::npos);
    ::kill(prozess.Pid(), SIGTERM);
    ASSERT_TRUE(prozess.Warte(20s));
    for (std::int64_t nr = 1; nr <= 20; ++nr) {
        const auto staende = dienst.Anfragen("POST", "/api/befehle/" + std::to_string(nr) + "/stand");
        // Running and waiting commands alike get one state each, so none is left open at the
        // service and none is reported twice.
        ASSERT_EQ(staende.size(), 1u) << nr;
        EXPECT_EQ(staende[0].Inhalt, R"({"stand":"Fehlgeschlagen","meldung":"Abgebrochen."})");
    }
    // Ending the eight chats frees their places, but during a stop none of the twelve may move up.
    EXPECT_EQ(laeufe(), 8);
}

}  // namespace
}  // namespace orvane::helfer
