// The real helper program with the stand-in service and a real repository: the offer and branch
// reports of the tick loop, and a clean-up order fetched, accepted and carried out in the
// background.

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "plattform/HttpDienst.h"
#include "tests/attrappen/FreierPort.h"
#include "tests/attrappen/Orte.h"
#include "tests/helfer/ReinigerFixtur.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

using orvane::attrappen::FreierPort;

// Runs from outside: the test only sets up the repository and the service's answers, then judges
// the helper by the requests it sent, its exit code and what is left on disk.
TEST(HelferAuftraegeProgramm, ReportsOfferAndBranchesAndCleansUp) {
    fixtur::Repos repos;
    repos.Anlegen({{"a.txt", "a\n"}});
    auto wt = repos.Ordner / "wt";
    fixtur::SquashWorktree(repos, wt, "feat/x");

    DienstAttrappe dienst;
    dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc1"})"));
    dienst.Antworte("PUT", "/api/angebote/pc1", DienstAttrappe::Antwort::Leer(204));
    dienst.Antworte("PUT", "/api/zweige/pc1", DienstAttrappe::Antwort::Leer(204));
    dienst.Antworte("GET", "/api/chats", DienstAttrappe::Antwort::Json("[]"));
    dienst.Antworte("POST", "/api/bauauftraege/5/stand", DienstAttrappe::Antwort::Leer(204));
    // The input names one target, the squashed worktree, which is why the first state below speaks
    // of one target.
    dienst.Antworte("GET", "/api/bauauftraege/5/eingabe",
                    DienstAttrappe::Antwort::Text(fixtur::Reinigungseingabe({{"worktree", wt.string(), ""}})));
    // The counter is shared by value with the handler, so it lives as long as the handler does.
    // The first fetch carrying `rechner` gets order 5 and later ones get an empty list; a request
    // without that parameter does not use up the order, because the `&&` stops before the counter
    // moves.
    auto geholt = std::make_shared<std::atomic<int>>(0);
    dienst.AntworteMit("GET", "/api/bauauftraege", [geholt](const DienstAttrappe::Anfrage& anfrage) {
        if (anfrage.Parameter("rechner") && geholt->fetch_add(1) == 0)
            return DienstAttrappe::Antwort::Json(R"([{"nr":5,"projekt":"proj","vorschrift":"reinigen","stand":"main"}])");
        return DienstAttrappe::Antwort::Json("[]");
    });

    auto port = FreierPort();
    plattform::JsonWert einstellungen{{"dienst", dienst.Adresse()},  {"schluessel", "k"},
                                      {"rechner", "pc1"},            {"port", port},
                                      {"bauen", "alle"},             {"repos", {{"proj", repos.Repo.string()}}}};
    auto datei = repos.Ordner.Schreibe("steuerhof.json", einstellungen.dump());
    // Home, config and data folders all point into the temporary folder, so the run leaves the
    // account's own files alone and the check for the leftover `5.json` knows where to look.
    auto prozess = plattform::Prozess::Starte({.Programm = orvane::orte::HelferProgramm,
                                               .Argumente = {"--einstellungen", datei.string()},
                                               .Umgebung = {{"HOME", repos.Ordner.Pfad().string()},
                                                            {"XDG_CONFIG_HOME", (repos.Ordner / "config").string()},
                                                            {"XDG_DATA_HOME", (repos.Ordner / "daten").string()}}});

    std::optional<std::string> fertig;
    // Polls for up to 600 × 25 ms, about 15 seconds, and stops at the first final state. Other
    // states are passed over.
    for (int i = 0; i < 600 && !fertig; ++i) {
        for (const auto& anfrage : dienst.Anfragen("POST", "/api/bauauftraege/5/stand")) {
            auto json = plattform::Json::Lies(anfrage.Inhalt);
            if (json["zustand"] == "Fertig") fertig = json["protokoll"].get<std::string>();
        }
        if (!fertig) std::this_thread::sleep_for(25ms);
    }
    ::kill(prozess.Pid(), SIGTERM);
    // The helper is stopped and awaited before the outcome is asserted, so an order that did not
    // finish still gets a stopped helper first. A SIGTERM has to end in exit code 0.
    auto ende = prozess.Warte(10s);
    ASSERT_TRUE(ende);
    EXPECT_EQ(ende->Code, 0);

    ASSERT_TRUE(fertig);
    EXPECT_EQ(*fertig, "✓ worktree " + wt.string() +
                           " – Worktree weg; Zweig feat/x lokal gelöscht, auf origin gelöscht\n[Reinigung] Alles sauber.");
    auto staende = dienst.Anfragen("POST", "/api/bauauftraege/5/stand");
    // Exactly two states: one when the work begins and one when it ends. The order of the requests
    // matters, as the first is read as the running state.
    ASSERT_EQ(staende.size(), 2u);
    auto laeuft = plattform::Json::Lies(staende[0].Inhalt);
    EXPECT_EQ(laeuft["zustand"], "Laeuft");
    EXPECT_EQ(laeuft["protokoll"], "Reinige 1 Ziel(e) auf pc1 …");
    EXPECT_EQ(laeuft["zeitlimitMinuten"], 1470);
    EXPECT_FALSE(fs::exists(wt));
    // Once the order is through, no file for it may remain in the config folder.
    EXPECT_FALSE(fs::exists(repos.Ordner / "config" / "Orvane" / "Steuerhof" / "reinigung" / "5.json"));

    auto angebote = dienst.Anfragen("PUT", "/api/angebote/pc1");
    ASSERT_FALSE(angebote.empty());
    auto namen = plattform::Json::Lies(angebote[0].Inhalt)["vorschriften"];
    // The offer is searched rather than compared whole, so further rules in it do not break the
    // test.
    EXPECT_NE(std::find(namen.begin(), namen.end(), "reinigen"), namen.end()) << namen;
    EXPECT_NE(std::find(namen.begin(), namen.end(), "zweig-senden"), namen.end()) << namen;
    auto zweige = dienst.Anfragen("PUT", "/api/zweige/pc1");
    ASSERT_FALSE(zweige.empty());
    auto liste = plattform::Json::Lies(zweige[0].Inhalt)["zweige"]["proj"];
    EXPECT_NE(std::find(liste.begin(), liste.end(), "main"), liste.end()) << liste;
    // `HEAD` is not a branch and must not be listed beside `main`.
    EXPECT_EQ(std::find(liste.begin(), liste.end(), "HEAD"), liste.end()) << liste;
}

}  // namespace

}  // namespace orvane::helfer
