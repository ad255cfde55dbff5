// The main job end to end: the real helper program fetches build orders from the stand-in service
// on its tick, builds them in worktrees of a real repository and reports back.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>
#include <thread>

#include "plattform/Http.h"
#include "plattform/HttpDienst.h"
#include "plattform/Krypto.h"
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
