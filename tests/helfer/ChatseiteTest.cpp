// The chat side's rounds in the component graph, driven tick by tick against the stand-in service.

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "helfer/HelferApp.h"
#include "helfer/Waechteraufsicht.h"
#include "plattform/Json.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/helfer/TestUhr.h"

namespace orvane::helfer {

namespace {
using attrappen::DienstAttrappe;
using namespace std::chrono_literals;

struct Stille final : Ruhesperre {
    void Halte() override {}
    void Gib() override {}
};

class ChatseiteTest : public ::testing::Test {
protected:
    attrappen::TempOrdner ordner;
    DienstAttrappe dienst;
    TestUhr uhr;
    std::vector<std::string> fehler;
    std::unique_ptr<HelferApp> app;

    void Baue(std::optional<std::string> cowork = std::nullopt) {
        std::filesystem::create_directories(ordner / "claude" / "sessions");
        app = HelferApp::Baue(
            {.Dienst = "http://dienst", .Schluessel = "k", .Rechner = "pc1", .Cowork = cowork},
            std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms),
            {.Port = 0,
             .Periode = 1h,
             .Uhr = &uhr,
             .Fehler = [this](std::string_view z) { fehler.emplace_back(z); },
             .ClaudeSitzungsordner = ordner / "claude" / "sessions",
             .Wachsperre = [] { return std::make_unique<Stille>(); },
             .Verbrauchsordner = VerbrauchsLeser::Ordnerlisten{.Claude = {ordner / "claude" / "projects"}},
             .Coworkordner = std::vector<std::filesystem::path>{ordner / "cowork"}});
    }
    void Schritte(int n) {
        for (int i = 0; i < n; ++i) app->Taktgeber().Schritt();
        app->Taktgeber().WarteAufNebenrunden();
    }
};
}  // namespace

TEST_F(ChatseiteTest, SessionReportCarriesTheWatchedProgramsOfTheLastAnswer) {
    dienst.Antworte("PUT", "/api/sitzungen/pc1", DienstAttrappe::Antwort::Json(R"(["sh","gibtsnicht"])"));
    ordner.Schreibe("claude/sessions/a.json",
                    R"({"pid":)" + std::to_string(::getpid()) + R"(,"sessionId":"s1","status":"waiting","name":"N"})");
    Baue();
    Schritte(4);
    auto meldungen = dienst.Anfragen("PUT", "/api/sitzungen/pc1");
    ASSERT_EQ(meldungen.size(), 2u);
    auto erste = plattform::Json::Lies(meldungen[0].Inhalt);
    EXPECT_EQ(erste["sitzungen"].dump(), R"([{"sitzungsId":"s1","status":"waiting","titel":"N"}])");
    EXPECT_TRUE(erste["prozesse"].empty());
    auto zweite = plattform::Json::Lies(meldungen[1].Inhalt);
    EXPECT_EQ(zweite["prozesse"].size(), 2u);
    EXPECT_EQ(zweite["prozesse"][1].dump(), R"({"name":"gibtsnicht","laeuft":false})");
    EXPECT_TRUE(fehler.empty());

    // Without a sessions folder no report goes.
    std::filesystem::remove_all(ordner / "claude" / "sessions");
    dienst.Vergiss();
    Schritte(3);
    EXPECT_TRUE(dienst.Anfragen("PUT", "/api/sitzungen/pc1").empty());
}

TEST_F(ChatseiteTest, UsageReportStopsAtTheFirstRefusal) {
    dienst.Antworte("PUT", "/api/verbrauch/a", DienstAttrappe::Antwort::Leer(500));
    dienst.Antworte("PUT", "/api/verbrauch/b", DienstAttrappe::Antwort::Leer(200));
    for (auto id : {"a", "b"}) {
        std::filesystem::create_directories(ordner / "claude" / "projects" / "p");
        std::ofstream(ordner / "claude" / "projects" / "p" / (std::string(id) + ".jsonl"))
            << R"({"type":"assistant","message":{"id":"m","model":"m1","usage":{"output_tokens":3}}})" "\n";
    }
    uhr.Setze(plattform::DatumZeit::AusZeitpunkt(std::chrono::system_clock::now()));
    Baue();
    // The usage round runs at n mod 30 = 6.
    Schritte(7);
    EXPECT_EQ(dienst.Anfragen("PUT", "/api/verbrauch/a").size(), 1u);
    EXPECT_TRUE(dienst.Anfragen("PUT", "/api/verbrauch/b").empty());
    dienst.Antworte("PUT", "/api/verbrauch/a", DienstAttrappe::Antwort::Text("Sitzung unbekannt.", 404));
    Schritte(30);
    EXPECT_EQ(dienst.Anfragen("PUT", "/api/verbrauch/a").size(), 2u);
    EXPECT_EQ(dienst.Anfragen("PUT", "/api/verbrauch/b").size(), 1u);
    // Both accepted: nothing is due any more.
    Schritte(30);
    EXPECT_EQ(dienst.Anfragen("PUT", "/api/verbrauch/a").size(), 2u);
}

TEST_F(ChatseiteTest, WakeGapHoldsOrdersAndDesktopSessionsNeedAGroup) {
    dienst.Antworte("POST", "/api/zeichen", DienstAttrappe::Antwort::Leer(200));
    ordner.Schreibe("cowork/x/y/local_c1.json",
                    R"({"sessionId":"local_c1","lastActivityAt":)" + std::to_string(uhr.Jetzt().UnixSekunden() * 1000) + "}");
    Baue("gespraeche/team");
    Schritte(5);
    EXPECT_TRUE(app->Taktgeber().NimmtAuftraege());
    auto zeichen = dienst.Anfragen("POST", "/api/zeichen");
    ASSERT_EQ(zeichen.size(), 1u);
    EXPECT_EQ(plattform::Json::Lies(zeichen[0].Inhalt)["zeichen"][0]["art"], "start");

    // A real sleep: the clock that counts through a suspend runs ahead of the monotonic one.
    uhr.Schlafe(61s);
    Schritte(1);
    auto schlaf = dienst.Anfragen("PUT", "/api/schlaf/pc1");
    ASSERT_EQ(schlaf.size(), 1u);
    EXPECT_EQ(plattform::Json::Lies(schlaf[0].Inhalt)["geschlafenSekunden"], 61);
    EXPECT_FALSE(app->Taktgeber().NimmtAuftraege());
    // Orders again 90 s after the wake.
    uhr.Vergehe(88s);
    EXPECT_FALSE(app->Taktgeber().NimmtAuftraege());
    uhr.Vergehe(2s);
    EXPECT_TRUE(app->Taktgeber().NimmtAuftraege());

    // "gespraeche/" alone names no group: no reporter.
    app.reset();
    dienst.Vergiss();
    Baue("gespraeche/");
    Schritte(5);
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/zeichen").empty());
}

// The wall clock steps forward 2 minutes and then back an hour, as a time service does with a
// dual-boot computer's clock after a resume: chat commands are fetched on the same ticks as with
// a clock that does not step.
TEST_F(ChatseiteTest, WallClockStepsDoNotDelayOrders) {
    auto abrufe = [&](bool springen) {
        app.reset();
        dienst.Vergiss();
        Baue();
        std::vector<int> ticks;
        for (int i = 0; i < 30; ++i) {
            if (springen && i == 5) uhr.Setze(uhr.Jetzt() + plattform::Dauer(2min));
            if (springen && i == 6) uhr.Setze(uhr.Jetzt() - plattform::Dauer(1h));
            auto vorher = dienst.Anfragen("GET", "/api/befehle").size();
            uhr.Vergehe(2s);
            Schritte(1);
            if (dienst.Anfragen("GET", "/api/befehle").size() > vorher) ticks.push_back(i);
        }
        EXPECT_TRUE(dienst.Anfragen("PUT", "/api/schlaf/pc1").empty());
        return ticks;
    };
    auto stetig = abrufe(false);
    EXPECT_GE(stetig.size(), 9u);
    EXPECT_EQ(abrufe(true), stetig);
}

TEST(Waechteraufsicht, WatchEndsWithTheWatchdogOrTheHost) {
    TestUhr uhr;
    std::vector<std::string> zeilen;
    int beendet = 0;
    std::stop_source host;
    Lebensdauer lebensdauer{.Halt = host.get_token(), .Beenden = [&] { ++beendet; }};
    auto sammeln = [&](std::string_view z) { zeilen.emplace_back(z); };

    // No such process: gone at the first check.
    Waechteraufsicht::BeobachteAsync(&lebensdauer, 0, std::nullopt, &uhr, sammeln);
    EXPECT_EQ(zeilen, std::vector<std::string>{"der Wächter läuft nicht mehr – Ende."});
    EXPECT_EQ(beendet, 1);
    EXPECT_EQ(uhr.Wartezeiten(), 1);

    // The host stops while the watchdog lives: no line.
    auto waechter = plattform::Prozess::Starte({.Programm = "sleep", .Argumente = {"30"}});
    host.request_stop();
    Waechteraufsicht::BeobachteAsync(&lebensdauer, waechter.Pid(), 10ms, &uhr, sammeln);
    EXPECT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(beendet, 1);
    EXPECT_THROW(Waechteraufsicht::BeobachteAsync(nullptr, 1), plattform::ArgumentFehler);

    // Another process under the same id (another start time) is not the watchdog.
    auto start = Waechteraufsicht::Start(waechter.Pid());
    ASSERT_TRUE(start);
    EXPECT_TRUE(Waechteraufsicht::Lebt(waechter.Pid(), *start));
    EXPECT_FALSE(Waechteraufsicht::Lebt(waechter.Pid(), *start - 1s));
    waechter.Beende();
    EXPECT_FALSE(Waechteraufsicht::Lebt(waechter.Pid()));
}

}  // namespace orvane::helfer
