/*
 * Checks the helper application from its pure lookups up to the running local HTTP interface. The
 * plain tests call key building, header checks, repository lookups and the offer without starting
 * the loop. The HelferAppLauf fixture starts a real instance on a free port, with its service
 * calls going to an in-process test service, and sends it requests over loopback. Starte has to
 * run before Sende, because the port and the client exist only from then on.
 */
#include "helfer/HelferApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "helfer/Herkunftspruefung.h"
#include "plattform/Http.h"
#include "plattform/Json.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/ZweitesKonto.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using plattform::HttpAnfrage;
using plattform::HttpKopfzeilen;
using namespace std::chrono_literals;

}  // namespace

// The kind "claude" gives the bare folder, any other kind tested puts its name and a bar in front.
// Just one trailing slash is removed, so "/w/repo//" becomes "/w/repo/", and a lone "/" stays so
// that the root does not turn into an empty key.
TEST(HelferApp, SessionKey) {
    struct Fall {
        const char* Ordner;
        const char* Art;
        const char* Schluessel;
    };
    for (auto [ordner, art, schluessel] : {
             Fall{"/w/repo/", "claude", "/w/repo"},
             Fall{"/w/repo//", "claude", "/w/repo/"},
             Fall{"/", "claude", "/"},
             Fall{"/w/repo", "codex", "codex|/w/repo"},
             Fall{"/w/repo/", "gemini", "gemini|/w/repo"},
             Fall{"", "codex", "codex|"},
         })
        EXPECT_EQ(HelferApp::SitzungsSchluessel(ordner, art), schluessel) << ordner << " " << art;
}

// Each value is tried as Host and as Origin, and none passes as both: a Host is name and port, an
// Origin also needs the http scheme. The name must be a loopback name, compared without regard to
// case, with IPv6 in brackets, and the port must match in full, so 4781 does not pass for 47811. A
// path, a user part or https makes an Origin fail.
TEST(Herkunftspruefung, HostAndOrigin) {
    struct Fall {
        const char* Wert;
        bool Host;
        bool Origin;
    };
    // With the helper on port 47811.
    for (auto [wert, host, origin] : {
             Fall{"127.0.0.1:47811", true, false},
             Fall{"LocalHost:47811", true, false},
             Fall{"http://127.0.0.1:47811", false, true},
             Fall{"http://localhost:47811", false, true},
             Fall{"[::1]:47811", true, false},
             Fall{"http://[::1]:47811", false, true},
             Fall{"[::1]", false, false},
             Fall{"[::2]:47811", false, false},
             Fall{"::1:47811", false, false},
             Fall{"127.0.0.1", false, false},
             Fall{"127.0.0.1:4781", false, false},
             Fall{"127.0.0.1:", false, false},
             Fall{"evil.example:47811", false, false},
             Fall{"127.0.0.1.evil.example:47811", false, false},
             Fall{"http://evil.example:47811", false, false},
             Fall{"https://127.0.0.1:47811", false, false},
             Fall{"http://127.0.0.1:47811/seite", false, false},
             Fall{"http://x@127.0.0.1:47811", false, false},
             Fall{"null", false, false},
         }) {
        EXPECT_EQ(Herkunftspruefung::HostErlaubt(wert, 47811), host) << wert;
        EXPECT_EQ(Herkunftspruefung::OriginErlaubt(wert, 47811), origin) << wert;
    }
    // Browsers leave out the default port.
    EXPECT_TRUE(Herkunftspruefung::HostErlaubt("localhost", 80));
    EXPECT_TRUE(Herkunftspruefung::OriginErlaubt("http://127.0.0.1", 80));
}

// The service is declared first because the client's initialiser reads its address. Destruction
// runs the other way round: the local client and the application go before the service they talk
// to.
class HelferAppLauf : public ::testing::Test {
protected:
    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKunde> kunde = std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms);
    std::unique_ptr<HelferApp> app;
    std::unique_ptr<plattform::Http> lokal;

    // The Dienst address in the settings is not what gets contacted; calls go through the kunde
    // passed in, which points to the test service.
    void Starte(kunde::HelferEinstellungen einstellungen = {.Dienst = "http://dienst", .Schluessel = "k",
                                                             .Rechner = "pc1"}) {
        // A long period: only the probe before the first tick runs.
        app = HelferApp::Baue(std::move(einstellungen), kunde, {.Port = 0, .Periode = 1h});
        // Port 0 lets the system choose a free port, so tests can run side by side. The real
        // number is known only after the start, hence the client is created last.
        app->Starte();
        plattform::HttpOptionen optionen;
        optionen.Zeitlimit = 5000ms;
        lokal = std::make_unique<plattform::Http>("http://127.0.0.1:" + std::to_string(app->Port()), optionen);
    }

    plattform::HttpAntwort Sende(std::string methode, std::string pfad, HttpKopfzeilen kopfzeilen = {}) {
        HttpAnfrage anfrage;
        anfrage.Methode = std::move(methode);
        anfrage.Pfad = std::move(pfad);
        anfrage.Kopfzeilen = std::move(kopfzeilen);
        return lokal->Sende(anfrage);
    }

    // Uses EXPECT rather than ASSERT because the latter returns without a value and does not
    // compile in a function that returns one.
    plattform::JsonWert Zustand() {
        auto antwort = Sende("GET", "zustand");
        EXPECT_EQ(antwort.Status, 200);
        return plattform::Json::Lies(antwort.Inhalt);
    }
};

TEST_F(HelferAppLauf, StateRouteFollowsTheFirstProbe) {
    // The 300 ms delay holds the probe back long enough for the first state request to be answered
    // before it, which is why that answer still says dienstErreicht false. It also shows that the
    // interface does not wait for the service.
    dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc1"})").MitVerzoegerung(300ms));
    Starte();
    auto antwort = Sende("GET", "zustand");
    EXPECT_EQ(antwort.Status, 200);
    // Compares only the beginning, so a charset after the media type is allowed.
    EXPECT_EQ(antwort.Kopfzeilen.Wert("Content-Type").value_or("").rfind("application/json", 0), 0u);
    EXPECT_EQ(antwort.Inhalt, R"({"offen":0,"rechner":"pc1","laufend":0,"dienstErreicht":false,"baut":false})");

    // This waits for the probe to arrive, not for its delayed answer. The loop below therefore
    // polls up to 100 times with 10 ms pauses, about a second, until the flag changes.
    ASSERT_TRUE(dienst.WarteAuf(1));
    bool erreicht = false;
    for (int i = 0; i < 100 && !erreicht; ++i) {
        erreicht = Zustand()["dienstErreicht"].get<bool>();
        if (!erreicht) std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(erreicht);
    EXPECT_EQ(dienst.Anfragen()[0].Kopfzeilen.Wert("Authorization"), "Bearer k");
}

TEST_F(HelferAppLauf, SessionLookup) {
    Starte();
    // Stored with a capital R, while the requests below use other spellings: the lookup ignores
    // case. The first one decodes to /w/repo/, loses its slash and finds s1.
    app->Sitzungen().Setze(HelferApp::SitzungsSchluessel("/w/Repo", "claude"), "s1");
    app->Sitzungen().Setze(HelferApp::SitzungsSchluessel("/w/andere", "codex"), "c1");

    struct Fall {
        const char* Pfad;
        int Status;
        const char* Inhalt;
    };
    // Without art the kind is claude, so /w/andere alone gives 404 although a codex session exists
    // there. A missing folder parameter is a malformed request, 400, and differs from a folder
    // without a session, 404.
    for (auto [pfad, status, inhalt] : {
             Fall{"sitzung?ordner=%2Fw%2Frepo%2F", 200, "s1"},
             Fall{"sitzung?ordner=/W/REPO&art=claude", 200, "s1"},
             Fall{"sitzung?ordner=/w/repo&art=codex", 404, ""},
             Fall{"sitzung?ordner=/w/andere/&art=codex", 200, "c1"},
             Fall{"sitzung?ordner=/w/andere", 404, ""},
             Fall{"sitzung", 400, ""},
             Fall{"sitzung?art=claude", 400, ""},
         }) {
        auto antwort = Sende("GET", pfad);
        EXPECT_EQ(antwort.Status, status) << pfad;
        // For a 400 only the status is fixed; the body may carry an explanation.
        if (status != 400) {
            EXPECT_EQ(antwort.Inhalt, inhalt) << pfad;
        }
    }
    // The folder comes back in the spelling it was stored with, not in lower case.
    EXPECT_EQ(app->OrdnerDerSitzung("s1"), "/w/Repo");
    // A session of another kind has no folder for the chat commands.
    EXPECT_EQ(app->OrdnerDerSitzung("c1"), std::nullopt);
}

TEST_F(HelferAppLauf, RoutingAnswers) {
    Starte();
    // An unknown path gives 404, a known path with the wrong method 405. The query does not take
    // part in the choice of route, as the DELETE with a folder shows.
    EXPECT_EQ(Sende("GET", "unbekannt").Status, 404);
    EXPECT_EQ(Sende("POST", "zustand").Status, 405);
    EXPECT_EQ(Sende("DELETE", "sitzung?ordner=/w").Status, 405);
    // A hook post without a body is answered with an empty object.
    const auto hook = Sende("POST", "hook/Stop");
    EXPECT_EQ(hook.Status, 200);
    EXPECT_EQ(hook.Inhalt, "{}");
    EXPECT_EQ(Sende("GET", "hook/Stop").Status, 405);
    // The approval page belongs to a component this graph does not hold yet.
    EXPECT_EQ(Sende("GET", "freigabe").Status, 404);
}

TEST_F(HelferAppLauf, RefusesRequestsOfWebPages) {
    Starte();
    auto port = std::to_string(app->Port());
    struct Fall {
        HttpKopfzeilen Kopfzeilen;
        int Status;
    };
    // The entries replace or add headers of an otherwise ordinary request, so a row with only an
    // Origin keeps the client's own matching Host. Every header present has to pass: in the last
    // row the good Host does not make up for the Origin.
    std::vector<Fall> faelle = {
        {{{"Host", "localhost:" + port}}, 200},
        {{{"Origin", "http://127.0.0.1:" + port}}, 200},
        {{{"Host", "evil.example:" + port}}, 403},
        {{{"Host", "127.0.0.1:1"}}, 403},
        {{{"Origin", "http://evil.example"}}, 403},
        {{{"Origin", "null"}}, 403},
        {{{"Host", "localhost:" + port}, {"Origin", "https://evil.example"}}, 403},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(Sende("GET", "zustand", fall.Kopfzeilen).Status, fall.Status);
        // An admitted request reaches the route and gets 404 because no session was stored for /w.
        // A refused one must show 403 here too, so the check does not hang on a single route.
        EXPECT_EQ(Sende("GET", "sitzung?ordner=/w", fall.Kopfzeilen).Status, fall.Status == 200 ? 404 : fall.Status);
    }
}

TEST_F(HelferAppLauf, AnswersOnIpv6LoopbackAsOn127001ToTheOperatorOnly) {
    if (std::system("command -v curl >/dev/null") != 0) GTEST_SKIP() << "curl fehlt.";
    Starte();
    const auto adresse = "http://[::1]:" + std::to_string(app->Port()) + "/zustand";
    // The proxy variables are removed so that the request really goes to loopback, and -g keeps
    // curl from reading the square brackets as a pattern. Only the status code reaches standard
    // output; the body is discarded.
    const std::vector<std::string> curl = {"env", "-u", "http_proxy", "-u", "HTTP_PROXY", "-u", "all_proxy", "-u",
                                           "ALL_PROXY", "curl", "-g", "-s", "-o", "/dev/null", "-w", "%{http_code}",
                                           "-m", "5", adresse};
    std::string befehl;
    // Single quotes keep the shell from interpreting the parts. This works as long as no part
    // contains a single quote itself.
    for (const auto& teil : curl) befehl += "'" + teil + "' ";
    std::FILE* rohr = ::popen(befehl.c_str(), "r");
    ASSERT_NE(rohr, nullptr);
    char status[16] = {};
    const auto gelesen = std::fread(status, 1, sizeof status - 1, rohr);
    ::pclose(rohr);
    // curl prints 000 when it got no HTTP answer. That is treated as a machine without usable IPv6
    // loopback and skips the test instead of failing it.
    if (std::string_view(status, gelesen) == "000") GTEST_SKIP() << "::1 ist hier nicht zu erreichen.";
    EXPECT_EQ(std::string_view(status, gelesen), "200");

    // The second half needs another user account, and a non-empty text says why none can be used.
    // The same command run from there must get 403: the connection is made, but the request is
    // refused because of who sent it.
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    EXPECT_EQ(attrappen::ZweitesKonto::Befehl(curl).Ausgabe, "403");
}

TEST_F(HelferAppLauf, StopEndsTheLoopAndTheInterface) {
    Starte();
    // The token is fetched before the end is requested and must still report it afterwards.
    // FordereEnde only signals; the test takes the interface as closed after Stoppe, when a
    // request fails to connect.
    auto token = app->Lebensdauer();
    EXPECT_FALSE(token.stop_requested());
    app->FordereEnde();
    EXPECT_TRUE(token.stop_requested());
    app->Stoppe();
    EXPECT_THROW(Sende("GET", "zustand"), plattform::HttpFehler);
    // A second stop must be tolerated, as callers may stop an application that has already ended.
    app->Stoppe();
}

TEST(HelferApp, RepositoryLookups) {
    attrappen::TempOrdner ordner;
    std::filesystem::create_directories(ordner / "a");
    std::filesystem::create_directories(ordner / "b");
    auto a = (ordner / "a").string();
    auto b = (ordner / "b").string();
    auto fehlt = (ordner / "fehlt").string();
    DienstAttrappe dienst;
    auto kunde = std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k");
    // p1 points to a folder that was not created, p2 to an existing one. The project folders set
    // below add a second entry for p1 and a new p3, so both sources overlap.
    auto repos = modell::TabelleVon<std::string>({{"p1", fehlt}, {"p2", a}});
    auto app = HelferApp::Baue({.Dienst = "http://dienst", .Schluessel = "k", .Repos = repos}, kunde, {.Port = 0});
    app->Projektordner().Setze("p1", b);
    app->Projektordner().Setze("p3", b);

    // The settings win over the project folder, even though that path does not exist. p3 is found
    // only among the project folders, and names are case-sensitive, so P3 finds nothing.
    EXPECT_EQ(app->RepoVonProjekt("p1"), fehlt);
    EXPECT_EQ(app->RepoVonProjekt("p3"), b);
    EXPECT_EQ(app->RepoVonProjekt("P3"), std::nullopt);
    // OrdnerVonProjekt asks only the project folders: p2 stands in the settings alone and is empty
    // here, and p1 gives b instead of its settings path.
    EXPECT_EQ(app->OrdnerVonProjekt("p2"), std::nullopt);
    EXPECT_EQ(app->OrdnerVonProjekt("p1"), b);
    // These lists skip folders that do not exist, so p1's settings entry drops out and a comes
    // first. The settings come before the project folders, and b appears twice because two
    // projects use it; duplicates are kept.
    EXPECT_EQ(app->ErsterRepoOrdner(), a);
    EXPECT_EQ(app->AlleRepoOrdner(), (std::vector<std::string>{a, b, b}));
    using Paar = std::pair<std::string, std::string>;
    EXPECT_EQ(app->AlleRepoPaare(), (std::vector<Paar>{{"p2", a}, {"p1", b}, {"p3", b}}));
}

// Admin set-up needs a settings file to record the mode in; only then does the offer name its words.
TEST(HelferApp, AdminWordsOfferedOnlyWithASettingsFile) {
    attrappen::TempOrdner ordner;
    DienstAttrappe dienst;
    dienst.Antworte("PUT", "/api/angebote/pc1", DienstAttrappe::Antwort::Leer(204));
    dienst.Antworte("PUT", "/api/zweige/pc1", DienstAttrappe::Antwort::Leer(204));
    auto kunde = std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k");
    for (bool mitDatei : {false, true}) {
        // The settings folder is given in both passes; only the path of the file differs, so that
        // alone decides about the three words.
        HelferOptionen optionen{.Port = 0, .Einstellungsordner = ordner.Pfad()};
        if (mitDatei) optionen.Einstellungspfad = ordner / "helfer.json";
        auto app = HelferApp::Baue({.Dienst = "http://dienst", .Schluessel = "k", .Rechner = "pc1"}, kunde,
                                   std::move(optionen));
        app->Ausfuehrer()->AngebotMeldenAsync({}, true);
        // The service keeps the requests of both passes, so the last one is the report of the
        // current application.
        auto angebot = plattform::Json::Lies(dienst.Anfragen("PUT", "/api/angebote/pc1").back().Inhalt);
        auto namen = angebot["vorschriften"].dump();
        for (const char* wort : {"admin-einrichten", "admin-beenden", "werkzeuge-einschalten"})
            EXPECT_EQ(namen.find(wort) != std::string::npos, mitDatei) << wort << " " << namen;
    }
}

// A port has to fit into 16 bits, at most 65535. The error comes from Baue itself, before anything
// is started.
TEST(HelferApp, SettingsPortOutOfRange) {
    DienstAttrappe dienst;
    auto kunde = std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k");
    EXPECT_THROW(HelferApp::Baue({.Dienst = "http://dienst", .Schluessel = "k", .Port = 70000}, kunde),
                 plattform::ArgumentFehler);
}

}  // namespace orvane::helfer
