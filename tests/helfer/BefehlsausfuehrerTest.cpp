// Chat commands with real git repositories, a stand-in `claude` script and the stand-in service.

#include "helfer/Befehlsausfuehrer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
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

// A file that does not exist gives an empty list, so the log can be polled before the first run
// has written to it.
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
    // As long as this file exists, the script does not end. Tests create it to hold runs in place
    // and remove it to let them go.
    fs::path warte = temp / "warte";
    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKunde> kunde = std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms);
    // Known chats, from session id to folder. The executor looks them up at the time of a command,
    // so entries may be added after it was created.
    std::map<std::string, std::string> sitzungen;

    void SetUp() override {
        fs::create_directories(origin);
        fs::create_directories(tmp);
        Git(origin, {"init", "-q", "--bare", "-b", "main"});
        repo = testgit::NeuesRepo(temp / "repo", origin.string());
        // Gives origin its main branch, without which later clones would have nothing to check
        // out.
        Git(repo, {"push", "-q", "-u", "origin", "main"});
        // Logs its folder and arguments one per line, waits while ./warte exists, exits with ./code.
        const auto skript = temp / "claude";
        // All runs append to the same log. The empty commit gives a chat's branch something beyond
        // main to hand over, and the JSON line carries the note that a handover passes on. Without
        // the code file the script ends with 0.
        std::ofstream(skript) << "#!/bin/sh\npwd >> '" << log.string() << "'\nfor a in \"$@\"; do echo \"$a\" >> '"
                              << log.string() << "'; done\nwhile [ -e '" << warte.string()
                              << "' ]; do sleep 0.05; done\ngit -c user.name=t -c user.email=t@example.org commit -q --allow-empty -m Notiz 2>/dev/null\n"
                              << "echo '{\"result\":\"fertig bis B\"}'\nexit $(cat '" << code.string()
                              << "' 2>/dev/null || echo 0)\n";
        fs::permissions(skript, fs::perms::owner_all);
        dienst.Antworte("POST", "/api/befehle/*", DienstAttrappe::Antwort::Leer(200));
    }

    // Counts the waits instead of sleeping, so a wait of a minute costs a test no time.
    TestUhr uhr;
    std::optional<fs::path> projekte;

    // Reads repo and projekte at the time of the call, so a test that changes them has to do so
    // first. The executor keeps a pointer to the clock, which has to outlive it. Project "p" comes
    // from the settings; the lookup through seen chats finds nothing here.
    std::unique_ptr<Befehlsausfuehrer> Neu(ProzessLaeufer prozess = {}, plattform::Uhr* eigeneUhr = nullptr) {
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
            BefehlsOptionen{.Prozess = std::move(prozess), .Uhr = eigeneUhr ? eigeneUhr : &uhr, .Projektordner = projekte,
                            .Temp = tmp});
    }
    // Turns each report into "state: message", with "null" where no message was sent. Comparing
    // the whole list also catches a command that is reported twice.
    std::vector<std::string> Staende(std::int64_t nr = 1) {
        std::vector<std::string> staende;
        for (const auto& a : dienst.Anfragen("POST", "/api/befehle/" + std::to_string(nr) + "/stand")) {
            const auto wert = plattform::Json::Lies(a.Inhalt);
            staende.push_back(wert["stand"].get<std::string>() + ": " +
                              (wert["meldung"].is_null() ? "null" : wert["meldung"].get<std::string>()));
        }
        return staende;
    }
    // The state reports of commands 1 to n, each list in the order they came.
    std::vector<std::vector<std::string>> AlleStaende(std::int64_t n) {
        std::vector<std::vector<std::string>> alle;
        for (std::int64_t nr = 1; nr <= n; ++nr) alle.push_back(Staende(nr));
        return alle;
    }
    // The answer stays in place, so each further fetch offers the same commands again, as a
    // service does while they are open. The comma is set once the text is longer than the opening
    // bracket.
    void Biete(const std::vector<Befehl>& befehle) {
        std::string liste = "[";
        for (const auto& befehl : befehle) liste += (liste.size() > 1 ? "," : "") + modell::ModellJson::Schreibe(befehl);
        dienst.Antworte("GET", "/api/befehle", DienstAttrappe::Antwort::Json(liste + "]"));
    }
    // The texts of the claude runs started so far, in the order they started.
    std::vector<std::string> Auftraege() {
        // The log mixes folders, options and texts; only the lines with the text of a command
        // begin with this word.
        std::vector<std::string> texte;
        for (const auto& zeile : Zeilen(log))
            if (zeile.starts_with("Auftrag")) texte.push_back(zeile);
        return texte;
    }
    static bool Bis(const std::function<bool()>& bedingung) {
        // Waits for up to 10 s in steps of 10 ms. The condition is asked once more at the end, so
        // the result is the state at the return.
        for (int i = 0; i < 1000 && !bedingung(); ++i) std::this_thread::sleep_for(10ms);
        return bedingung();
    }
};

// Twenty commands of one fetch, each continuing a known chat with its own text.
std::vector<Befehl> Zwanzig() {
    std::vector<Befehl> befehle;
    for (std::int64_t nr = 1; nr <= 20; ++nr)
        befehle.push_back(Befehl{.Nr = nr, .Projekt = "p", .Art = BefehlsArt::Fortsetzen, .SitzungsId = "s1",
                                 .Text = "t" + std::to_string(nr)});
    return befehle;
}

std::vector<std::string> ErsteAcht() {
    std::vector<std::string> texte;
    for (int nr = 1; nr <= 8; ++nr) texte.push_back("Auftrag von Ulbo über den Steuerhof: t" + std::to_string(nr));
    return texte;
}

TEST_F(BefehlsausfuehrerTest, EveryCommandOfAFetchRunsEightAtATimeInOrderAndIsReportedOnce) {
    sitzungen["s1"] = repo.string();
    Biete(Zwanzig());
    std::ofstream(warte) << "";
    std::atomic<int> jetzt{0};
    std::atomic<int> hoechst{0};
    auto ausfuehrer = Neu([&](std::string_view programm, const std::vector<std::string>& argumente,
                              const fs::path& ordner, std::stop_token stop) {
        const int n = ++jetzt;
        // Raises the maximum without a lock. If another thread was faster, the failed exchange
        // loads its value into alt, and the loop ends as soon as that is no smaller than n.
        for (int alt = hoechst; alt < n && !hoechst.compare_exchange_weak(alt, n);) {
        }
        auto ergebnis = ProzessStarter::LaufeAsync(programm, argumente, ordner, stop);
        --jetzt;
        return ergebnis;
    });
    EXPECT_EQ(ausfuehrer->AbholenAsync(), 20);
    EXPECT_EQ(ausfuehrer->Laufend(), 20);
    ASSERT_TRUE(Bis([&] { return Auftraege().size() >= 8; }));
    // Gives a ninth run time to start, in case the limit did not hold.
    std::this_thread::sleep_for(200ms);
    auto erste = Auftraege();
    // The eight start side by side and may log in any order, so both lists are sorted before they
    // are compared.
    std::sort(erste.begin(), erste.end());
    auto erwartet = ErsteAcht();
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(erste, erwartet);
    // Offered again while waiting: still taken once.
    EXPECT_EQ(ausfuehrer->AbholenAsync(), 20);
    EXPECT_EQ(ausfuehrer->Laufend(), 20);

    fs::remove(warte);
    ASSERT_TRUE(Bis([&] { return ausfuehrer->Laufend() == 0; }));
    // Exactly eight: the limit is reached and not exceeded.
    EXPECT_EQ(hoechst, 8);
    EXPECT_EQ(Auftraege().size(), 20u);
    EXPECT_EQ(AlleStaende(20), std::vector<std::vector<std::string>>(20, {"Erledigt: null"}));
}

TEST_F(BefehlsausfuehrerTest, AStopReportsWaitingAndRunningCommandsAsAborted) {
    sitzungen["s1"] = repo.string();
    Biete(Zwanzig());
    std::ofstream(warte) << "";
    auto ausfuehrer = Neu();
    EXPECT_EQ(ausfuehrer->AbholenAsync(), 20);
    ASSERT_TRUE(Bis([&] { return Auftraege().size() >= 8; }));
    // Destroying the executor is the stop. The waiting file is still there, so none of the eight
    // runs could have ended by itself.
    ausfuehrer.reset();
    EXPECT_EQ(AlleStaende(20), std::vector<std::vector<std::string>>(20, {"Fehlgeschlagen: Abgebrochen."}));
    EXPECT_EQ(Auftraege().size(), 8u);  // the twelve waiting never ran
}

TEST_F(BefehlsausfuehrerTest, CommandsOnOneRepositoryTakeTurnsAtGitTwentyTimesInARow) {
    // A handed-over branch, as another computer's bundle brings it.
    Git(repo, {"checkout", "-q", "-b", "claude/ab/weiter"});
    Git(repo, {"-c", "user.name=t", "-c", "user.email=t@example.org", "commit", "-q", "--allow-empty", "-m", "B"});
    // Leaves out what origin/main already has. The bundle can then be read only where that commit
    // exists, which is the case in each clone below.
    Git(repo, {"bundle", "create", "-q", (temp / "weiter.bundle").string(), "claude/ab/weiter", "^origin/main"});
    dienst.Antworte("GET", "/api/uebergaben/7",
                    DienstAttrappe::Antwort::Text(attrappen::TempOrdner::Lies(temp / "weiter.bundle"))
                        .MitKopfzeile("X-Zweig", "claude/ab/weiter"));
    // All four need git in the same repository, three for a new worktree and one for taking over
    // the branch, so they would collide without taking turns.
    Biete({Befehl{.Nr = 1, .Projekt = "p", .Art = BefehlsArt::Starten, .Aufgabe = "SW.1", .Text = "a"},
           Befehl{.Nr = 2, .Projekt = "p", .Art = BefehlsArt::Starten, .Aufgabe = "SW.2", .Text = "b"},
           Befehl{.Nr = 3, .Projekt = "p", .Art = BefehlsArt::Uebernehmen, .Uebergabe = 7},
           Befehl{.Nr = 4, .Projekt = "p", .Art = BefehlsArt::Starten, .Aufgabe = "SW.3", .Text = "c"}});
    for (int versuch = 0; versuch < 20; ++versuch) {
        SCOPED_TRACE(versuch);
        // Drops the recorded requests, as the same four numbers come back in each round. The
        // prepared answers stay, which the handover needs, since it is set up once for all rounds.
        dienst.Vergiss();
        // Neu puts repo into the settings, so the fresh clone has to be in place before it is
        // called.
        repo = temp / ("klon" + std::to_string(versuch));
        Git(temp.Pfad(), {"clone", "-q", origin.string(), repo.string()});
        auto ausfuehrer = Neu();
        EXPECT_EQ(ausfuehrer->AbholenAsync(), 4);
        ASSERT_TRUE(Bis([&] { return ausfuehrer->Laufend() == 0; }));
        ASSERT_EQ(AlleStaende(4), std::vector<std::vector<std::string>>(4, {"Erledigt: null"}));
        // A multiset, so that a branch that appears twice does not go unnoticed.
        std::multiset<std::string> zweige;
        for (const auto& baum : fs::directory_iterator(repo / ".claude" / "worktrees")) {
            auto zweig = Git(baum.path(), {"branch", "--show-current"});
            zweig.pop_back();
            // The folder is called steuerhof- plus the short id. With the id 0a1b2c3d the branch
            // claude/0a1b2c3d/steuerhof-sw-1 loses 8 + 8 characters, where the first 8 are
            // "claude/" and the second slash, and steuerhof-sw-1 is left. The handed-over branch
            // does not contain the id and stays whole.
            const auto kurz = baum.path().filename().string().substr(std::string("steuerhof-").size());
            // A new chat's branch carries the short id of its worktree.
            if (zweig.starts_with("claude/" + kurz + "/")) zweig = zweig.substr(8 + kurz.size());
            zweige.insert(zweig);
        }
        EXPECT_EQ(zweige, (std::multiset<std::string>{"claude/ab/weiter", "steuerhof-sw-1", "steuerhof-sw-2",
                                                      "steuerhof-sw-3"}));
    }
}

TEST_F(BefehlsausfuehrerTest, GitStepsOfOneRepositoryNeverOverlapWhileTwoRepositoriesGoSideBySide) {
    const auto zweites = temp / "zweites";
    Git(temp.Pfad(), {"clone", "-q", origin.string(), zweites.string()});
    struct Schritt {
        std::string Repo;
        std::chrono::steady_clock::time_point Von, Bis;
    };
    std::mutex mutex;
    std::vector<Schritt> schritte;
    ProzessLaeufer laeufer = [&](std::string_view programm, const std::vector<std::string>& argumente,
                                 const fs::path& ordner, std::stop_token stop) {
        // The claude runs are answered at once and not recorded, since just the git steps have to
        // take turns.
        if (programm != "git") return Prozessausgabe{.Code = 0};
        const auto von = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(30ms);  // widens every step so that an overlap cannot slip through
        auto ergebnis = ProzessStarter::LaufeAsync(programm, argumente, ordner, stop);
        std::lock_guard sperre(mutex);
        // The second argument names the repository. The end is taken before the call returns, so a
        // step that properly waits its turn cannot start earlier than this time.
        schritte.push_back({argumente.at(1), von, std::chrono::steady_clock::now()});
        return ergebnis;
    };
    std::vector<Befehl> befehle;
    // Odd numbers go to p and even ones to q, three commands for each.
    for (std::int64_t nr = 1; nr <= 6; ++nr)
        befehle.push_back(Befehl{.Nr = nr, .Projekt = nr % 2 ? "p" : "q", .Art = BefehlsArt::Starten,
                                 .Aufgabe = "SW." + std::to_string(nr)});
    Biete(befehle);
    // Project q is only known from a chat seen in its folder.
    auto ausfuehrer = std::make_unique<Befehlsausfuehrer>(
        kunde, kunde::HelferEinstellungen{.Dienst = "http://dienst", .Schluessel = "k", .Rechner = "pc1"},
        [](std::string_view) { return std::nullopt; },
        [&](std::string_view projekt) -> std::optional<std::string> {
            return (projekt == "p" ? repo : zweites).string();
        },
        BefehlsOptionen{.Prozess = laeufer, .Uhr = &uhr});
    EXPECT_EQ(ausfuehrer->AbholenAsync(), 6);
    ASSERT_TRUE(Bis([&] { return ausfuehrer->Laufend() == 0; }));
    EXPECT_EQ(AlleStaende(6), std::vector<std::vector<std::string>>(6, {"Erledigt: null"}));
    // Two git steps for each of the six commands. A different number would mean that the
    // comparison below misses steps or sees others.
    ASSERT_EQ(schritte.size(), 12u);
    bool nebeneinander = false;
    for (std::size_t i = 0; i < schritte.size(); ++i)
        for (std::size_t j = i + 1; j < schritte.size(); ++j) {
            // Two spans overlap if each begins before the other ends. Steps from 0 to 30 and from
            // 30 to 60 merely touch, and 30 < 30 is false.
            const bool ueberlappen = schritte[i].Von < schritte[j].Bis && schritte[j].Von < schritte[i].Bis;
            if (schritte[i].Repo == schritte[j].Repo) EXPECT_FALSE(ueberlappen) << schritte[i].Repo;
            else nebeneinander = nebeneinander || ueberlappen;
        }
    // Without this, a single lock for all repositories would pass the test as well.
    EXPECT_TRUE(nebeneinander);
}

TEST_F(BefehlsausfuehrerTest, GitsOwnLockFilesAreWaitedForAndNeverRemoved) {
    const auto sperre = repo / ".git" / "config.lock";
    const Befehl befehl{.Nr = 1, .Projekt = "p", .Art = BefehlsArt::Starten, .Aufgabe = "SW.1", .Text = "a"};
    // Another program's git holds the config for a moment: the step waits and then succeeds.
    std::ofstream(sperre) << "fremd";
    // The system's clock, because here the lock really has to stay for a while; with the test
    // clock the whole wait would be over at once.
    auto ausfuehrer = Neu({}, &plattform::Uhr::System());
    // Up to the join the checks are EXPECTs. An ASSERT that left the test early would destroy a
    // running thread, which ends the whole program.
    std::thread lauf([&] { ausfuehrer->AusfuehrenAsync(befehl); });
    std::this_thread::sleep_for(300ms);
    // No log means that claude has not started, so the command is still waiting for the lock.
    EXPECT_FALSE(fs::exists(log));
    EXPECT_EQ(attrappen::TempOrdner::Lies(sperre), "fremd");
    fs::remove(sperre);
    lauf.join();
    EXPECT_EQ(Staende(), (std::vector<std::string>{"Erledigt: null"}));

    // One left behind for good: after the wait git runs and reports it; the file stays.
    dienst.Vergiss();
    std::ofstream(sperre) << "liegen geblieben";
    Neu()->AusfuehrenAsync(befehl);
    EXPECT_EQ(Staende(), (std::vector<std::string>{"Fehlgeschlagen: git worktree endete mit 255."}));
    EXPECT_GE(uhr.Wartezeiten(), 600);  // a minute in steps of 100 ms
    EXPECT_EQ(attrappen::TempOrdner::Lies(sperre), "liegen geblieben");
}

TEST_F(BefehlsausfuehrerTest, StartMakesOneWorktreeAndRunIfTheServiceReturnsTheCommandAgain) {
    const auto befehl = Befehl{.Nr = 1, .Projekt = "p", .Art = BefehlsArt::Starten, .Aufgabe = "SW.12", .Text = "bau"};
    dienst.Antworte("GET", "/api/befehle", DienstAttrappe::Antwort::Json("[" + modell::ModellJson::Schreibe(befehl) + "]"));
    std::ofstream(warte) << "";
    auto ausfuehrer = Neu();
    // Each fetch counts the offered command, but it is taken once, as the single run and the
    // single worktree below show.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ausfuehrer->AbholenAsync(), 1);
    for (int i = 0; i < 200 && !fs::exists(log); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(ausfuehrer->Laufend(), 1);
    fs::remove(warte);
    for (int i = 0; i < 500 && ausfuehrer->Laufend() > 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(ausfuehrer->Laufend(), 0);

    const auto zeilen = Zeilen(log);
    // One line for the folder and eight for the arguments, so index 4 is the session id.
    ASSERT_EQ(zeilen.size(), 9u);
    const fs::path baum = zeilen[0];
    const auto kurz = baum.filename().string().substr(std::string("steuerhof-").size());
    EXPECT_EQ(baum, fs::canonical(repo / ".claude" / "worktrees" / ("steuerhof-" + kurz)));
    EXPECT_EQ(kurz.size(), 8u);
    EXPECT_EQ(Git(baum, {"branch", "--show-current"}), "claude/" + kurz + "/steuerhof-sw-12\n");
    EXPECT_EQ(std::vector<std::string>(zeilen.begin() + 1, zeilen.end()),
              (std::vector<std::string>{"-p", "Auftrag vom Steuerhof: bau", "--session-id", zeilen[4],
                                        "--permission-mode", "auto", "--name", "Steuerhof SW.12"}));
    // The worktree, the branch and the session share the same eight characters, which lets a
    // folder be matched to its chat.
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
    // Makes the script end with 1, which the first case needs. The others are refused for what
    // their command lacks or names.
    std::ofstream(code) << "1";
    // The unknown session shares its first eight characters with the known one: the whole id has
    // to match, although the message shows just the short form. The last kind is a number that
    // this helper has no handler for.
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
        // All cases use the number 1, so the reports of the case before have to go first.
        dienst.Vergiss();
        ausfuehrer->AusfuehrenAsync(fall.befehl);
        EXPECT_EQ(Staende(), (std::vector<std::string>{"Fehlgeschlagen: " + fall.meldung}))
            << fall.meldung;
    }
}

TEST_F(BefehlsausfuehrerTest, HandOverOfADetachedCheckoutLeavesNoBundle) {
    sitzungen["s1"] = repo.string();
    // Without a branch there is nothing that the other computer could check out, so the handover
    // has to fail.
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
        // Replaces the bundle step alone and writes the file that git was told to create; all
        // other steps run for real.
        if (programm == "git" && argumente.size() > 4 && argumente[2] == "bundle") {
            std::ofstream aus(argumente[4], std::ios::binary);
            // 50 * 1024 * 1024 is 52,428,800. The byte put behind that offset makes the file one
            // byte larger than the limit, and seeking there avoids writing out the rest.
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
    // The refused bundle must not stay behind in the temporary folder.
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
    // Index 0 is the folder and 1 is "-p", so the text stands at index 2.
    EXPECT_TRUE(zeilen[2].ends_with("Danach nichts mehr ändern.")) << zeilen[2];  // no hint for the stock text

    // The second computer: a clone of the same origin.
    dienst.Vergiss();
    repo = temp / "zweiter";
    Git(temp.Pfad(), {"clone", "-q", origin.string(), repo.string()});
    // The uploaded body and note are handed back as they came, so the second half checks that the
    // first half's bundle can really be read.
    dienst.Antworte("GET", "/api/uebergaben/7",
                    DienstAttrappe::Antwort::Text(hoch[0].Inhalt)
                        .MitKopfzeile("X-Zweig", "claude/x/a")
                        .MitKopfzeile("X-Notiz", hoch[0].Kopfzeilen.Wert("X-Notiz").value_or("")));
    // Otherwise danach would begin with the lines of the first run.
    fs::remove(log);
    Neu()->AusfuehrenAsync(Befehl{.Nr = 1, .Projekt = "p", .Art = BefehlsArt::Uebernehmen, .Aufgabe = "SW.3",
                                  .Uebergabe = 7});
    EXPECT_EQ(Staende(), (std::vector<std::string>{"Erledigt: null"}));
    const auto danach = Zeilen(log);
    ASSERT_GE(danach.size(), 3u);
    // The branch keeps its name on the second computer instead of getting a new one with a short
    // id.
    EXPECT_EQ(Git(danach[0], {"branch", "--show-current"}), "claude/x/a\n");
    // The note at the end is the result that the script printed on the first computer.
    EXPECT_EQ(danach[2], "Übernahme vom Steuerhof: Du setzt eine Arbeit fort, die ein anderer Rechner abgegeben hat "
                         "(Zweig claude/x/a). Übernimm zuerst die Aufgabe SW.3 mit uebernehmen. Übergabenotiz: fertig bis B");
    EXPECT_TRUE(fs::is_empty(tmp));
}

TEST_F(BefehlsausfuehrerTest, HandedOverBranchThatCouldActAsAnOptionIsRefusedBeforeGitRuns) {
    // The name arrives in a header of the service and would become an argument of git. Two of
    // these look like options and one like a range; main and an empty name are refused too.
    for (const std::string zweig : {"-x", "--upload-pack=touch", "a..b", "main", ""}) {
        dienst.Vergiss();
        dienst.Antworte("GET", "/api/uebergaben/7", DienstAttrappe::Antwort::Text("x").MitKopfzeile("X-Zweig", zweig));
        std::vector<std::string> programme;
        Neu([&](std::string_view programm, const std::vector<std::string>&, const fs::path&, std::stop_token) {
            programme.emplace_back(programm);
            return Prozessausgabe{.Code = 0};
        })->AusfuehrenAsync(Befehl{.Nr = 1, .Projekt = "p", .Art = BefehlsArt::Uebernehmen, .Uebergabe = 7});
        // The runner records whatever is started, so an empty list shows that the check comes
        // before the first git call.
        EXPECT_TRUE(programme.empty());
        EXPECT_EQ(Staende(), (std::vector<std::string>{"Fehlgeschlagen: Zweig „" + zweig + "“ der Übergabe 7 ist ungültig."}));
    }
}

TEST_F(BefehlsausfuehrerTest, FinishedChatsTranscriptsAreRemovedAfterTheDelay) {
    const std::string id = "0a1b2c3d-0000-4000-8000-000000000000";
    projekte = temp / "projects";
    // A chat consists of a .jsonl file and a folder of the same name. The file of another chat
    // lies beside them and has to survive.
    const auto schreibe = [&] {
        fs::create_directories(*projekte / "a" / id);
        std::ofstream(*projekte / "a" / (id + ".jsonl")) << "{}";
        std::ofstream(*projekte / "a" / id / "x") << "{}";
        std::ofstream(*projekte / "a" / "andere.jsonl") << "{}";
    };
    // belegung is inserted as raw JSON, so "null" becomes a real null and not a text.
    const auto chats = [&](const std::string& meldung, const std::string& belegung) {
        dienst.Antworte("GET", "/api/chats",
                        DienstAttrappe::Antwort::Json(R"([{"chat":{"sitzungsId":")" + id + R"(","letzteMeldung":")" +
                                                      meldung + R"("},"belegung":)" + belegung + "}]"));
    };
    schreibe();
    auto ausfuehrer = Neu();
    // The last message does not report the work as finished, so the transcripts have to stay even
    // after the delay.
    chats("SW.12 läuft", "null");
    ausfuehrer->AbgeschlossenLoeschenAsync("p", id);
    EXPECT_TRUE(fs::exists(*projekte / "a" / (id + ".jsonl")));
    chats("SW.12 fertig", "null");
    ausfuehrer->AbgeschlossenLoeschenAsync("p", id);
    EXPECT_FALSE(fs::exists(*projekte / "a" / (id + ".jsonl")));
    EXPECT_FALSE(fs::exists(*projekte / "a" / id));
    EXPECT_TRUE(fs::exists(*projekte / "a" / "andere.jsonl"));
    ausfuehrer->AbgeschlossenLoeschenAsync("p", "../a");  // no GUID: not even asked
    // Two requests for three calls: the id that is no GUID was dropped before the service was
    // asked.
    EXPECT_EQ(dienst.Anfragen("GET", "/api/chats").size(), 2u);
}

TEST(Befehlsausfuehrer, WorkNamesAndNotes) {
    EXPECT_EQ(Befehlsausfuehrer::Arbeit("SW.12"), "steuerhof-sw-12");
    // Each run of characters other than a to z and digits becomes one hyphen, and none stays at
    // the ends. The leading Ü and the final ! vanish, while ö and ß together leave a single
    // hyphen.
    EXPECT_EQ(Befehlsausfuehrer::Arbeit("Über Größe!"), "steuerhof-ber-gr-e");
    EXPECT_EQ(Befehlsausfuehrer::Arbeit(std::nullopt), "steuerhof-auftrag");
    // The name is cut after 40 characters, not counting the prefix.
    EXPECT_EQ(Befehlsausfuehrer::Arbeit(std::string(50, 'a')), "steuerhof-" + std::string(40, 'a'));
    // From JSON output the result alone is taken, and \r\n becomes \n.
    EXPECT_EQ(Befehlsausfuehrer::Notiz("  {\"result\":\"a\\r\\nb\"}\n"), "a\nb");
    std::string viele;
    // Output that is no JSON is used as it is, up to 20 lines: of z0 to z24, the lines to z19
    // stay, with 19 line breaks between them.
    for (int i = 0; i < 25; ++i) viele += "z" + std::to_string(i) + "\r\n";
    const auto zwanzig = Befehlsausfuehrer::Notiz(viele);
    EXPECT_EQ(std::count(zwanzig.begin(), zwanzig.end(), '\n'), 19);
    EXPECT_TRUE(zwanzig.ends_with("z19"));
    EXPECT_EQ(Befehlsausfuehrer::Notiz(std::string(9000, 'n')).size(), 8000u);
    // The option stands last without a value, so there is no id to return and nothing may be read
    // past the end.
    EXPECT_EQ(Befehlsausfuehrer::NeueSitzung({"-p", "x", "--session-id"}), std::nullopt);
}

}  // namespace
}  // namespace orvane::helfer
