// The main job end to end: the real helper program fetches build orders from the stand-in service
// on its tick, builds them in worktrees of a real repository and reports back.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "plattform/Http.h"
#include "plattform/HttpDienst.h"
#include "plattform/Krypto.h"
#include "plattform/ProzessListe.h"
#include "tests/attrappen/FreierPort.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/Rechtebestand.h"
#include "tests/attrappen/ZweitesKonto.h"
#include "tests/helfer/BauausfuehrerFixtur.h"

namespace orvane::helfer {

namespace {

namespace fs = std::filesystem;
using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using namespace std::chrono_literals;

using orvane::attrappen::FreierPort;

}  // namespace

// The fixture's executor stays unused: the helper program builds its own.
class BauausfuehrerProgramm : public fixtur::AusfuehrerTest {
protected:
    fs::path tmp = repos.Ordner / "tmp";

    // Waits until the order has a final report; the reports so far.
    std::vector<fixtur::Meldung> WarteAufSchluss(std::int64_t nr, std::chrono::seconds frist) {
        auto ende = std::chrono::steady_clock::now() + frist;
        while (std::chrono::steady_clock::now() < ende) {
            auto meldungen = Meldungen(nr);
            if (!meldungen.empty() && meldungen.back().Zustand != "Laeuft") return meldungen;
            std::this_thread::sleep_for(20ms);
        }
        return Meldungen(nr);
    }
};

TEST_F(BauausfuehrerProgramm, TheHelperBuildsAnOrderAndStopsCleanlyDuringTheNext) {
    auto marke = repos.Ordner / "laeuft";
    repos.Anlegen(
        {{"steuerhof-vorschriften.json",
          fixtur::Vorschriftendatei(
              {fixtur::Regel("bauen", R"(["sh","-c","mkdir -p out && printf 'Paket' > out/a.zip && echo fertig"])",
                             R"(["out/*.zip"])"),
               fixtur::Regel("warten", R"(["sh","-c","echo gestartet; touch )" + marke.string() + R"(; sleep 60"])",
                             R"(["out/*"])", "", 30)})}});
    auto liste = "[" + modell::ModellJson::Schreibe(Auftrag(1, "bauen")) + "," +
                 modell::ModellJson::Schreibe(Auftrag(2, "warten")) + "]";
    dienst.AntworteNacheinander("GET", "/api/bauauftraege", {Antwort::Json(liste), Antwort::Json("[]")});
    dienst.Antworte("GET", "/api/ich", Antwort::Json(R"({"name":"pc1"})"));

    auto port = FreierPort();
    auto einstellungen = repos.Ordner.Schreibe("steuerhof.json", R"({"dienst":")" + dienst.Adresse() +
                                                                     R"(","schluessel":"k","rechner":"pc1","port":)" +
                                                                     std::to_string(port) + R"(,"repos":{"proj":")" +
                                                                     repos.Repo.string() + R"("},"bauen":"alle"})");
    // Written by hand as the README says, under umask 002 with the user's private group: 0664,
    // and still nobody else's.
    ASSERT_EQ(::chown(einstellungen.c_str(), ::geteuid(), attrappen::ZweitesKonto::LeereGruppe()), 0);
    ASSERT_EQ(::chmod(einstellungen.c_str(), 0664), 0);
    // Started under the loosest umask: nothing of the order's worktree is left for others.
    std::optional<attrappen::Umaske> umaske(std::in_place, 0);
    auto helfer = plattform::Prozess::Starte({.Programm = orvane::orte::HelferProgramm,
                                              .Argumente = {"--einstellungen", einstellungen.string()},
                                              .Umgebung = {{"HOME", repos.Ordner.Pfad().string()},
                                                           {"XDG_CONFIG_HOME", (repos.Ordner / "config").string()},
                                                           {"XDG_DATA_HOME", (repos.Ordner / "daten").string()},
                                                           {"TMPDIR", tmp.string()}},
                                              .AufZeile = [](std::string_view, plattform::Kanal) {}});
    umaske.reset();

    // The first fetch comes on the third tick, four seconds after the start.
    auto erste = WarteAufSchluss(1, 30s);
    ASSERT_EQ(erste.size(), 2u);
    EXPECT_EQ(erste[0].Zustand, "Laeuft");
    EXPECT_EQ(erste[0].Protokoll, "Baue bauen aus main auf pc1 …");
    EXPECT_EQ(erste[0].Minuten, 2);
    EXPECT_EQ(erste[1].Zustand, "Fertig");
    EXPECT_EQ(attrappen::Rechtebestand::Modus(einstellungen), 0600u);
    EXPECT_EQ(erste[1].Protokoll, "fertig\n\n[Steuerhof] 1 Ergebnis(se) hochgeladen.");
    auto hoch = dienst.Anfragen("PUT", "/api/bauauftraege/1/ergebnisse/out/a.zip");
    ASSERT_EQ(hoch.size(), 1u);
    EXPECT_EQ(hoch[0].Inhalt, "Paket");
    EXPECT_EQ(hoch[0].Kopfzeilen.Wert("X-Sha256"), plattform::Sha256Hex(std::string_view("Paket")));

    // The second order runs; the helper is told to stop in the middle of its step.
    for (int i = 0; i < 1000 && !fs::exists(marke); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(fs::exists(marke));
    EXPECT_EQ(attrappen::Rechtebestand::FremdSchreibbar(tmp / "steuerhof-bau"), std::vector<std::string>{});
    // The first order's worktree went before the second order started.
    EXPECT_FALSE(fs::exists(eigenerTemp / "steuerhof-bau" / "1"));
    plattform::HttpOptionen optionen;
    optionen.Zeitlimit = 5000ms;
    auto zustand = plattform::Http("http://127.0.0.1:" + std::to_string(port), optionen).Hole("zustand");
    EXPECT_NE(zustand.Inhalt.find(R"("baut":true)"), std::string::npos) << zustand.Inhalt;
    ::kill(helfer.Pid(), SIGTERM);
    auto ende = helfer.Warte(20s);
    ASSERT_TRUE(ende);
    EXPECT_EQ(ende->Code, 0);

    auto zweite = Meldungen(2);
    ASSERT_EQ(zweite.size(), 2u);
    EXPECT_EQ(zweite[1].Zustand, "Fehlgeschlagen");
    EXPECT_EQ(zweite[1].Protokoll, "gestartet\n[Steuerhof] Abgebrochen.");
    EXPECT_FALSE(fs::exists(eigenerTemp / "steuerhof-bau" / "2"));
    EXPECT_EQ(fixtur::Git(repos.Repo, {"worktree", "list", "--porcelain"}).find("steuerhof-bau"), std::string::npos);
}

}  // namespace orvane::helfer

namespace orvane::helfer {

// The helper killed with SIGKILL in the middle of a step (as the system's out-of-memory kill does)
// while the service keeps handing the order out: a second helper beside the running one touches
// nothing; the step dies with the helper, and what the step left in its group is ended when the
// next helper starts, before it builds the order again in a clean folder. So the result holds the
// new run's work alone.
TEST_F(BauausfuehrerProgramm, AKilledHelperLeavesNoStepRunningAndTheNextRunWorksAlone) {
    auto pids = repos.Ordner / "pids";
    auto marke = repos.Ordner / "laeuft";
    repos.Anlegen({{"steuerhof-vorschriften.json",
                    fixtur::Vorschriftendatei({fixtur::Regel(
                        "schreiben",
                        R"(["sh","-c","echo $$ >> )" + pids.string() +
                            R"(; (while :; do echo $$ >> spur.txt; sleep 0.05; done) & echo $! >> )" + pids.string() +
                            R"(; touch )" + marke.string() +
                            R"(; sleep 2; kill $!; mkdir -p out; cp spur.txt out/spur.txt; echo fertig"])",
                        R"(["out/*"])")})}});
    std::atomic<bool> fertig{false};
    const auto liste = "[" + modell::ModellJson::Schreibe(Auftrag(3, "schreiben")) + "]";
    dienst.AntworteMit("GET", "/api/bauauftraege",
                       [&](const DienstAttrappe::Anfrage&) { return Antwort::Json(fertig ? "[]" : liste); });
    dienst.AntworteMit("POST", "/api/bauauftraege/*", [&](const DienstAttrappe::Anfrage& anfrage) {
        if (anfrage.Inhalt.find(R"("zustand":"Laeuft")") == std::string::npos) fertig = true;
        return Antwort::Leer(204);
    });
    dienst.Antworte("GET", "/api/ich", Antwort::Json(R"({"name":"pc1"})"));
    auto einstellungen = repos.Ordner.Schreibe(
        "steuerhof.json", R"({"dienst":")" + dienst.Adresse() + R"(","schluessel":"k","rechner":"pc1","port":)" +
                              std::to_string(FreierPort()) + R"(,"repos":{"proj":")" + repos.Repo.string() +
                              R"("},"bauen":"alle"})");
    ::chmod(einstellungen.c_str(), 0600);
    // Another TMPDIR and runtime folder for the second helper: one lock all the same.
    auto aufruf = [&](const std::string& tmpdir) {
        return plattform::ProzessAufruf{.Programm = orvane::orte::HelferProgramm,
                                        .Argumente = {"--einstellungen", einstellungen.string()},
                                        .Umgebung = {{"HOME", repos.Ordner.Pfad().string()},
                                                     {"XDG_CONFIG_HOME", (repos.Ordner / "config").string()},
                                                     {"XDG_DATA_HOME", (repos.Ordner / "daten").string()},
                                                     {"XDG_RUNTIME_DIR", (repos.Ordner / tmpdir).string()},
                                                     {"TMPDIR", (repos.Ordner / tmpdir).string()}},
                                        .AufZeile = [](std::string_view, plattform::Kanal) {}};
    };
    auto lebt = [](pid_t pid) { return plattform::ProzessListe::Lebt(pid); };
    auto lies = [&] {
        std::vector<pid_t> liste;
        std::ifstream ein(pids);
        for (long pid; ein >> pid;) liste.push_back(static_cast<pid_t>(pid));
        return liste;
    };
    auto bis = [](auto bedingung, std::chrono::seconds frist) {
        for (auto ende = std::chrono::steady_clock::now() + frist; std::chrono::steady_clock::now() < ende;) {
            if (bedingung()) return true;
            std::this_thread::sleep_for(20ms);
        }
        return bedingung();
    };

    auto erster = plattform::Prozess::Starte(aufruf("tmp"));
    ASSERT_TRUE(bis([&] { return fs::exists(marke); }, 30s));
    const auto worktree = eigenerTemp / "steuerhof-bau" / "3";
    ASSERT_TRUE(fs::exists(worktree / "spur.txt"));

    fs::create_directories(repos.Ordner / "tmp2");
    auto zweiter = plattform::Prozess::Laufe(aufruf("tmp2"));
    EXPECT_EQ(zweiter.Code, 1);
    EXPECT_NE(zweiter.Fehler.find("Steuerhof-Helfer: Ein Steuerhof-Helfer dieses Kontos läuft schon (Prozess " +
                                  std::to_string(erster.Pid()) + ")."),
              std::string::npos)
        << zweiter.Fehler;
    EXPECT_EQ(zweiter.Ausgabe, "");
    EXPECT_TRUE(fs::exists(worktree / "spur.txt"));
    EXPECT_TRUE(lebt(erster.Pid()));

    ::kill(erster.Pid(), SIGKILL);
    erster.Warte(10s);
    auto alt = lies();
    ASSERT_EQ(alt.size(), 2u);
    // The step itself went with the helper; its writer in the step's group is still at work.
    EXPECT_TRUE(bis([&] { return !lebt(alt[0]); }, 5s));
    EXPECT_TRUE(lebt(alt[1]));
    fs::remove(marke);

    auto dritter = plattform::Prozess::Starte(aufruf("tmp"));
    EXPECT_TRUE(bis([&] { return !lebt(alt[1]); }, 10s));
    ASSERT_TRUE(bis([&] { return fertig.load(); }, 40s));
    auto meldungen = Meldungen(3);
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen.back().Zustand, "Fertig") << meldungen.back().Protokoll.value_or("");
    auto neu = lies();
    ASSERT_EQ(neu.size(), 4u);
    auto hoch = dienst.Anfragen("PUT", "/api/bauauftraege/3/ergebnisse/out/spur.txt");
    ASSERT_EQ(hoch.size(), 1u);
    // Every line is the new run's.
    std::istringstream zeilen(hoch[0].Inhalt);
    int anzahl = 0;
    for (std::string zeile; std::getline(zeilen, zeile); ++anzahl) EXPECT_EQ(zeile, std::to_string(neu[2]));
    EXPECT_GT(anzahl, 5);
    for (pid_t pid : neu) EXPECT_FALSE(lebt(pid)) << pid;
    ::kill(dritter.Pid(), SIGTERM);
    auto ende = dritter.Warte(20s);
    ASSERT_TRUE(ende);
    EXPECT_EQ(ende->Code, 0);
}

}  // namespace orvane::helfer
