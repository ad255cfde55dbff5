#include "einrichtung/Rechnerscan.h"

#include <gtest/gtest.h>

#include <thread>

#include "einrichtung/Prozesse.h"
#include "plattform/Fehler.h"
#include "plattform/Kontovertrauen.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/FremderLauscher.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/ZweitesKonto.h"
#include "tests/einrichtung/Skripte.h"

namespace orvane::einrichtung {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using attrappen::DienstAttrappe;
using attrappen::TempOrdner;
using test::Skript;

class RechnerscanTest : public ::testing::Test {
protected:
    TempOrdner ordner;
    fs::path bin = ordner / "bin";
    // Answers each lookup with the bin folder, whatever name is asked. The folder is read at call
    // time, and a test that never creates it simply has no tools.
    Prozesse prozesse{Systemart::Linux, [this](std::string_view) { return std::optional<std::string>(bin.string()); }};
    DienstAttrappe server;
    // Both local servers are redirected to the stand-in, which tells them apart by path.
    plattform::HttpOptionen umleitung = [this] {
        plattform::HttpOptionen optionen;
        for (const char* ziel : {"127.0.0.1:11434:127.0.0.1:", "127.0.0.1:1234:127.0.0.1:"})
            optionen.VerbindeZu.push_back(ziel + std::to_string(server.Port()));
        return optionen;
    }();
};

TEST_F(RechnerscanTest, FindetWerkzeugeAgentenUndServerInTabellenfolge) {
    fs::create_directories(bin);
    Skript(bin, "git", "echo 'git version 2.39.2'");
    // Present but failing, which is reported as "?". A tool without a file, such as docker here,
    // has no version at all.
    Skript(bin, "python", "exit 1");
    // Exits with success but prints no number, so codex is listed without a version and with a
    // hint.
    const auto codex = Skript(ordner / "ki", "codex", "echo 'Codex ohne Nummer'");
    // Answers only if its own first argument is --version, which proves that the scan puts the
    // leading script path before that argument.
    const auto claude = Skript(ordner / "ki", "cli.js", "[ \"$1\" = --version ] && echo '1.0.3 (Claude Code)'");
    // An empty object still counts as an answer, so Ollama is listed with an empty model list. The
    // 404 for the other path keeps that server out.
    server.Antworte("GET", "/api/tags", DienstAttrappe::Antwort::Json("{}"));
    server.Antworte("GET", "/v1/models", DienstAttrappe::Antwort::Leer(404));

    Rechnerscan scan(prozesse, umleitung, [&](const ki::KiProgramm& programm) {
        if (programm.Name == "codex") return ki::KiAufruf{.Gefunden = true, .Programm = codex.string()};
        // A package script started through its interpreter, the script as leading argument.
        if (programm.Name == "claude")
            return ki::KiAufruf{.Gefunden = true, .Programm = "/bin/sh", .Vorweg = {claude.string()}};
        // A default result means not found, and such a program gets no entry.
        return ki::KiAufruf{};
    });
    const auto [werkzeuge, kis] = scan.PruefeAsync();

    std::vector<std::pair<std::string, std::optional<std::string>>> befunde;
    for (const auto& befund : werkzeuge) befunde.emplace_back(befund.Name, befund.Fassung);
    EXPECT_EQ(befunde, (decltype(befunde){{"git", "2.39.2"}, {"docker", std::nullopt}, {"dotnet", std::nullopt},
                                          {"node", std::nullopt}, {"python", "?"}, {"gh", std::nullopt},
                                          {"code", std::nullopt}}));
    EXPECT_EQ(werkzeuge[2].Anzeige, ".NET SDK");

    // Fatal on a wrong count, because the lines below index into the list.
    ASSERT_EQ(kis.size(), 3u);
    EXPECT_EQ(kis[0].Name, "claude");
    EXPECT_EQ(kis[0].Art, "abo");
    EXPECT_EQ(kis[0].Fassung, "1.0.3");
    EXPECT_EQ(kis[0].Hinweis, std::nullopt);
    EXPECT_TRUE(kis[0].Arbeit);
    EXPECT_EQ(kis[1].Name, "codex");
    EXPECT_EQ(kis[1].Fassung, std::nullopt);
    EXPECT_EQ(kis[1].Hinweis, "--version antwortet nicht");
    EXPECT_EQ(kis[2].Name, "ollama");
    EXPECT_EQ(kis[2].Anzeige, "Ollama");
    EXPECT_EQ(kis[2].Art, "lokal");
    EXPECT_FALSE(kis[2].Arbeit);
    ASSERT_TRUE(kis[2].Modelle);
    EXPECT_TRUE(kis[2].Modelle->empty());
    EXPECT_EQ(kis[2].Auswahl, nullptr);
    // Two requests in all for two redirected servers, so a repeated or additional probe would show
    // here.
    EXPECT_EQ(server.Anzahl(), 2u);
}

TEST_F(RechnerscanTest, Python3GewinntUndOhneServerBleibtDieListeLeer) {
    Skript(bin, "python", "echo 'Python 2.7.18'");
    Skript(bin, "python3", "echo 'Python 3.11.2'");
    // The redirect already holds the port number, so the scan now meets a port where nobody
    // answers.
    server.Stoppe();
    Rechnerscan scan(prozesse, umleitung, [](const ki::KiProgramm&) { return ki::KiAufruf{}; });
    const auto [werkzeuge, kis] = scan.PruefeAsync();
    ASSERT_EQ(werkzeuge.size(), 7u);
    // Index 4 is the python entry of the fixed order. It carries the number of python3 although
    // python answers too.
    EXPECT_EQ(werkzeuge[4].Fassung, "3.11.2");
    EXPECT_TRUE(kis.empty());
}

TEST_F(RechnerscanTest, EinServerEinesAnderenAnmeldekontosWirdNichtAufgefuehrt) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    // A service account below the login range, as packaged model servers run.
    constexpr uid_t Dienstkonto = 998;
    // If login accounts start at or below 998 on this machine, the service account would count as
    // a login account and the second round would expect the wrong result.
    if (plattform::Kontovertrauen::Loginbeginn() <= Dienstkonto)
        GTEST_SKIP() << "uid " << Dienstkonto << " liegt hier im Bereich der Anmeldekonten.";
    const std::string antwort = attrappen::FremderLauscher::Json(R"({"models":[]})");
    // LM Studio is the operator's own server here; Ollama's port is held by the account named.
    server.Antworte("GET", "/v1/models", DienstAttrappe::Antwort::Json("{}"));
    // The other login account's server must be missing from the list, while the service account's
    // server must appear ahead of LM Studio.
    for (const auto& [uid, ollama] : {std::pair{attrappen::ZweitesKonto::Uid(), false}, std::pair{Dienstkonto, true}}) {
        SCOPED_TRACE(uid);
        attrappen::FremderLauscher lauscher(0, {.Uid = uid, .Antwort = antwort});
        ASSERT_NE(lauscher.Port(), 0);
        plattform::HttpOptionen optionen;
        optionen.VerbindeZu = {"127.0.0.1:11434:127.0.0.1:" + std::to_string(lauscher.Port()),
                               "127.0.0.1:1234:127.0.0.1:" + std::to_string(server.Port())};
        Rechnerscan scan(prozesse, optionen, [](const ki::KiProgramm&) { return ki::KiAufruf{}; });
        std::vector<std::string> namen;
        for (const auto& ki : scan.PruefeAsync().second) namen.push_back(ki.Name);
        const std::vector<std::string> erwartet =
            ollama ? std::vector<std::string>{"ollama", "lmstudio"} : std::vector<std::string>{"lmstudio"};
        EXPECT_EQ(namen, erwartet);
        const auto bilanz = lauscher.Beende();
        // The scan did connect, yet sent the other login account not a single byte. The owner is
        // thus judged between connecting and sending the request.
        EXPECT_GE(bilanz.Verbindungen, 1u);
        if (!ollama) {
            EXPECT_EQ(bilanz.Bytes, 0u);
        }
    }
}

TEST_F(RechnerscanTest, FassungIstDieErsteGueltigeNummerEinesErfolgreichenLaufs) {
    struct Fall {
        const char* rumpf;
        std::optional<std::string> fassung;
    };
    Rechnerscan scan(prozesse);
    int nummer = 0;
    // The cases in order: the first number wins and keeps its suffix, an empty first line is
    // skipped, text without a number gives nothing, a failing exit code voids a printed number,
    // and a chain of twenty parts is rejected whole instead of being cut short.
    for (const Fall& fall : {
             Fall{"echo 'tool v1.2.3-rc.1 (lib 4.5.6)'", "1.2.3-rc.1"},
             Fall{"echo; echo 'x 2.0 y'; echo 3.1 >&2", "2.0"},
             Fall{"echo 'keine Nummer'", std::nullopt},
             Fall{"echo 1.2; exit 1", std::nullopt},
             Fall{"echo 1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16.17.18.19.20", std::nullopt},
         }) {
        const auto datei = Skript(ordner.Pfad(), "f" + std::to_string(nummer++), fall.rumpf);
        EXPECT_EQ(scan.FassungAsync(datei.string(), {"--version"}), fall.fassung) << fall.rumpf;
    }
    // A program that cannot be started gives no version rather than an exception.
    EXPECT_EQ(scan.FassungAsync((ordner / "fehlt").string(), {}), std::nullopt);
}

TEST_F(RechnerscanTest, HaengenderLaufWirdAufgegebenEigenerAbbruchWeitergereicht) {
    const auto haengt = Skript(ordner.Pfad(), "haengt", "sleep 30");
    Rechnerscan scan(prozesse);
    scan.Fassungsfrist = 200ms;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(scan.FassungAsync(haengt.string(), {}), std::nullopt);
    // Far below the script's 30 seconds, so the time limit ended the run and not the script
    // itself.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);

    // Raised well above the 200 ms of the cancelling thread, so that only the cancellation can end
    // this run early.
    scan.Fassungsfrist = 30s;
    std::stop_source quelle;
    std::jthread abbrecher([&] {
        std::this_thread::sleep_for(200ms);
        quelle.request_stop();
    });
    // Cancellation by the caller throws, whereas an expired time limit just returned an empty
    // result.
    EXPECT_THROW(scan.FassungAsync(haengt.string(), {}, quelle.get_token()), plattform::AbbruchFehler);
}

}  // namespace
}  // namespace orvane::einrichtung
