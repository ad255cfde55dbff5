#include "helfer/Takt.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <system_error>
#include <utility>

#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kunde/DienstKunde.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/helfer/TestUhr.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using namespace std::chrono_literals;

// Records every run of every round: the tick it ran in and what it saw.
struct Protokoll {
    struct Lauf {
        int Tick;
        Taktlage Lage;
    };
    std::mutex Mutex;
    std::map<Rundenart, std::vector<Lauf>> Laeufe;
    // Awaited rounds in the order they ran.
    std::vector<Rundenart> Folge;
    std::atomic<int> Tick{0};

    Runde Fuer(Rundenart art) {
        return [this, art](const Taktlage& lage, std::stop_token) {
            std::lock_guard sperre(Mutex);
            Laeufe[art].push_back({Tick, lage});
            if (Fahrplan[static_cast<std::size_t>(art)].Modus != Rundenmodus::Neben) Folge.push_back(art);
        };
    }

    std::vector<int> Ticks(Rundenart art) {
        std::lock_guard sperre(Mutex);
        std::vector<int> ticks;
        for (const auto& lauf : Laeufe[art]) ticks.push_back(lauf.Tick);
        return ticks;
    }
};

Takt::Runden AlleRunden(Protokoll& protokoll) {
    Takt::Runden runden;
    for (const auto& eintrag : Fahrplan) runden.Setze(eintrag.Art, protokoll.Fuer(eintrag.Art));
    return runden;
}

struct Zeilen {
    std::mutex Mutex;
    std::vector<std::string> Liste;
    Fehlerzeile Senke() {
        return [this](std::string_view zeile) {
            std::lock_guard sperre(Mutex);
            Liste.emplace_back(zeile);
        };
    }
    std::vector<std::string> Kopie() {
        std::lock_guard sperre(Mutex);
        return Liste;
    }
};

// The ticks (counted from 1) at which a round with this first tick and period runs up to `bis`.
std::vector<int> Folge(int erster, int abstand, int bis) {
    std::vector<int> ticks;
    for (int t = erster; t <= bis; t += abstand) ticks.push_back(t);
    return ticks;
}

}  // namespace

TEST(Takt, RunsEveryRoundOnItsTicks) {
    Protokoll protokoll;
    TestUhr uhr;
    Takt takt(AlleRunden(protokoll), {.Uhr = &uhr});
    constexpr int Ticks = 906;
    for (int t = 1; t <= Ticks; ++t) {
        protokoll.Tick = t;
        ASSERT_EQ(takt.Schritt(), Taktfolge::Weiter);
        takt.WarteAufNebenrunden();
    }
    EXPECT_EQ(takt.Zaehler(), Ticks);

    // First tick and period in ticks, as the two-second schedule gives them.
    struct Fall {
        Rundenart Art;
        int Erster;
        int Abstand;
    };
    const Fall faelle[] = {
        {Rundenart::Wachhalten, 1, 1},    {Rundenart::Schlafwache, 1, 1},    {Rundenart::Wachabfrage, 8, 30},
        {Rundenart::Erreichbarkeit, 1, 30}, {Rundenart::Ereignisse, 1, 1},   {Rundenart::Nachrichten, 5, 5},
        {Rundenart::Befehle, 3, 3},       {Rundenart::AngebotMelden, 1, 150}, {Rundenart::AngebotAuffrischen, 3, 5},
        {Rundenart::Sitzungen, 1, 3},     {Rundenart::Bauauftraege, 3, 3},   {Rundenart::Zweige, 5, 5},
        {Rundenart::Werkzeuge, 5, 900},   {Rundenart::SchluesselMelden, 1, 150}, {Rundenart::Geheimnisse, 2, 5},
        {Rundenart::Ablage, 3, 5},        {Rundenart::Cowork, 4, 15},        {Rundenart::Verbrauch, 6, 30},
        {Rundenart::Chatplaetze, 2, 3},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(protokoll.Ticks(fall.Art), Folge(fall.Erster, fall.Abstand, Ticks))
            << Fahrplan[static_cast<std::size_t>(fall.Art)].Name;

    // Steps before the increment see n = tick - 1, those after it n = tick.
    EXPECT_EQ(protokoll.Laeufe[Rundenart::Erreichbarkeit][1].Lage.N, 30);
    EXPECT_EQ(protokoll.Laeufe[Rundenart::Werkzeuge][0].Lage.N, 5);
    // Every fifth chat-slot round is a full one: n = 2, 17, 32.
    std::vector<int> voll;
    for (const auto& lauf : protokoll.Laeufe[Rundenart::Chatplaetze])
        if (lauf.Lage.Voll) voll.push_back(lauf.Tick);
    EXPECT_EQ(voll, Folge(2, 15, Ticks));

    // Within the first tick the awaited rounds run in schedule order.
    std::vector<Rundenart> ersterTick(protokoll.Folge.begin(), protokoll.Folge.begin() + 6);
    EXPECT_EQ(ersterTick, (std::vector<Rundenart>{Rundenart::Wachhalten, Rundenart::Erreichbarkeit,
                                                  Rundenart::Ereignisse, Rundenart::AngebotMelden,
                                                  Rundenart::Sitzungen, Rundenart::SchluesselMelden}));
}

TEST(Takt, MissingComponentsLeaveOnlyTheirSteps) {
    // No build client: offer, refresh, build fetch and tool care never run; the rest is unchanged.
    Protokoll protokoll;
    TestUhr uhr;
    auto runden = AlleRunden(protokoll);
    for (auto art : {Rundenart::AngebotMelden, Rundenart::AngebotAuffrischen, Rundenart::Bauauftraege,
                     Rundenart::Werkzeuge})
        runden.Setze(art, {});
    Takt takt(std::move(runden), {.Uhr = &uhr});
    for (int t = 1; t <= 10; ++t) {
        protokoll.Tick = t;
        takt.Schritt();
        takt.WarteAufNebenrunden();
    }
    EXPECT_TRUE(protokoll.Ticks(Rundenart::Bauauftraege).empty());
    EXPECT_TRUE(protokoll.Ticks(Rundenart::Werkzeuge).empty());
    EXPECT_EQ(protokoll.Ticks(Rundenart::Befehle), Folge(3, 3, 10));
    EXPECT_EQ(protokoll.Ticks(Rundenart::Ablage), Folge(3, 5, 10));
}

// The gate against the stand-in service: chat commands and build orders are real list reads.
class TaktTor : public ::testing::Test {
protected:
    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKunde> kunde = std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms);
    attrappen::TempOrdner ordner;
    TestUhr uhr;
    std::vector<bool> chatTor;

    Takt::Runden Runden() {
        Takt::Runden runden;
        runden.Setze(Rundenart::Erreichbarkeit, [this](const Taktlage&, std::stop_token halt) {
            kunde->ErreichbarAsync(halt);
        });
        runden.Setze(Rundenart::Befehle, [this](const Taktlage&, std::stop_token halt) {
            kunde->BauauftraegeAsync("pc1", halt);
        });
        // Beside the loop: not stopped with it, so that the loop may end before it has finished.
        runden.Setze(Rundenart::Bauauftraege, [this](const Taktlage&, std::stop_token) {
            kunde->MeineBauauftraegeAsync("pc1");
        });
        runden.Setze(Rundenart::Chatplaetze, [this](const Taktlage& lage, std::stop_token) {
            chatTor.push_back(lage.NimmtAuftraege);
        });
        return runden;
    }

    // Three ticks of the loop with a short period, the clock standing `alter` after the mark's
    // last write.
    std::size_t Auftragsabrufe(std::optional<std::chrono::seconds> alter, std::function<bool()> wach = {}) {
        std::optional<std::string> marke;
        if (alter) {
            auto pfad = ordner.Schreibe("auslaufen", "");
            auto geschrieben = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(pfad));
            uhr.Setze(plattform::DatumZeit::AusZeitpunkt(geschrieben) + plattform::Dauer(*alter));
            marke = pfad.string();
        }
        auto runden = Runden();
        runden.Wach = std::move(wach);
        std::stop_source halt;
        runden.Setze(Rundenart::Ereignisse, [&](const Taktlage& lage, std::stop_token) {
            if (lage.N == 3) halt.request_stop();
        });
        Takt takt(std::move(runden), {.Periode = 10ms, .Uhr = &uhr, .Auslauf = marke});
        dienst.Vergiss();
        takt.Laufe(halt.get_token());
        takt.WarteAufNebenrunden();
        // The probe before the loop and the one of the first tick run regardless.
        EXPECT_EQ(dienst.Anfragen("GET", "/api/ich").size(), 2u);
        return dienst.Anfragen("GET", "/api/bauauftraege").size();
    }
};

TEST_F(TaktTor, DrainMarkHoldsOrdersForFiveMinutes) {
    dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc1"})"));
    dienst.Antworte("GET", "/api/bauauftraege", DienstAttrappe::Antwort::Json("[]"));

    EXPECT_EQ(Auftragsabrufe(299s), 0u);
    EXPECT_EQ(chatTor, std::vector<bool>{false});
    EXPECT_EQ(Auftragsabrufe(-299s), 0u);
    // Chat commands and build orders are fetched at tick 3 once the mark is five minutes old.
    EXPECT_EQ(Auftragsabrufe(300s), 2u);
    EXPECT_EQ(Auftragsabrufe(std::nullopt), 2u);
    EXPECT_EQ(chatTor, (std::vector<bool>{false, false, true, true}));
}

TEST_F(TaktTor, AsleepTakesNoOrders) {
    dienst.Antworte("GET", "/api/bauauftraege", DienstAttrappe::Antwort::Json("[]"));
    EXPECT_EQ(Auftragsabrufe(std::nullopt, [] { return false; }), 0u);
    EXPECT_EQ(Auftragsabrufe(std::nullopt, [] { return true; }), 2u);
}

TEST(Takt, FailingRoundIsOneLineAndTheLoopGoesOn) {
    Protokoll protokoll;
    Zeilen zeilen;
    TestUhr uhr;
    auto runden = AlleRunden(protokoll);
    bool senden = false;
    runden.Setze(Rundenart::Ereignisse, [&](const Taktlage&, std::stop_token) {
        if (!senden) throw plattform::HttpFehler("Der Dienst antwortet nicht.");
    });
    runden.Setze(Rundenart::Zweige, [](const Taktlage&, std::stop_token) {
        throw plattform::EinAusgabeFehler("Bündel kaputt.");
    });
    runden.Setze(Rundenart::Geheimnisse, [](const Taktlage&, std::stop_token) {
        throw plattform::AbbruchFehler();
    });
    runden.Setze(Rundenart::Ablage, [](const Taktlage&, std::stop_token) {
        throw plattform::AbbruchFehler("Zeit abgelaufen.", true);
    });
    Takt takt(std::move(runden), {.Uhr = &uhr, .Fehler = zeilen.Senke()});

    // The send fails before the increment: the rest of the tick is skipped, n stays.
    protokoll.Tick = 1;
    EXPECT_EQ(takt.Schritt(), Taktfolge::Weiter);
    EXPECT_EQ(takt.Zaehler(), 0);
    EXPECT_EQ(zeilen.Kopie(), std::vector<std::string>{"Der Dienst antwortet nicht."});
    EXPECT_TRUE(protokoll.Ticks(Rundenart::Sitzungen).empty());

    senden = true;
    for (int t = 2; t <= 6; ++t) {
        protokoll.Tick = t;
        takt.Schritt();
        takt.WarteAufNebenrunden();
    }
    EXPECT_EQ(takt.Zaehler(), 5);
    EXPECT_EQ(protokoll.Ticks(Rundenart::Sitzungen), (std::vector<int>{2, 5}));
    // Side rounds report through their wrapper; a cancellation stays quiet, a time-out does not.
    EXPECT_EQ(zeilen.Kopie(), (std::vector<std::string>{"Der Dienst antwortet nicht.", "Zeit abgelaufen.",
                                                        "Bündel kaputt."}));
}

// An error that does not say what was being done (a thread that cannot start, memory) is named
// with its round; the system's own errors keep their texts.
TEST(Takt, ALimitThatStrikesIsNamedWithItsRound) {
    Protokoll protokoll;
    Zeilen zeilen;
    TestUhr uhr;
    auto runden = AlleRunden(protokoll);
    bool einmal = true;
    runden.Setze(Rundenart::Ereignisse, [&](const Taktlage&, std::stop_token) {
        if (std::exchange(einmal, false)) throw std::system_error(EAGAIN, std::generic_category());
    });
    runden.Setze(Rundenart::Zweige, [](const Taktlage&, std::stop_token) { throw std::bad_alloc(); });
    Takt takt(std::move(runden), {.Uhr = &uhr, .Fehler = zeilen.Senke()});
    for (int t = 1; t <= 6; ++t) {
        protokoll.Tick = t;
        takt.Schritt();
        takt.WarteAufNebenrunden();
    }
    const auto zeilenKopie = zeilen.Kopie();
    ASSERT_EQ(zeilenKopie.size(), 2u);
    EXPECT_EQ(zeilenKopie[0], "Runde Ereignisse: " + std::generic_category().message(EAGAIN));
    EXPECT_EQ(zeilenKopie[1], "Runde Zweige: std::bad_alloc");
}

TEST(Takt, CancellationEndsTheLoopQuietly) {
    Zeilen zeilen;
    TestUhr uhr;
    std::stop_source halt;
    Takt::Runden runden;
    runden.Setze(Rundenart::Ereignisse, [&](const Taktlage& lage, std::stop_token) {
        if (lage.N == 2) {
            halt.request_stop();
            throw plattform::AbbruchFehler();
        }
    });
    bool beendet = false;
    runden.BeimEnde = [&] { beendet = true; };
    Takt takt(std::move(runden), {.Uhr = &uhr, .Fehler = zeilen.Senke()});
    takt.Laufe(halt.get_token());
    EXPECT_EQ(takt.Zaehler(), 2);
    EXPECT_TRUE(beendet);
    EXPECT_TRUE(zeilen.Kopie().empty());
}

TEST(Takt, BusySideRoundIsSkippedWhileEventsFlow) {
    Protokoll protokoll;
    TestUhr uhr;
    auto runden = AlleRunden(protokoll);
    std::promise<void> begonnen;
    std::promise<void> fertig;
    auto bauende = fertig.get_future().share();
    std::atomic<int> bauLaeufe{0};
    runden.Setze(Rundenart::Bauauftraege, [&, bauende](const Taktlage&, std::stop_token) {
        if (++bauLaeufe == 1) begonnen.set_value();
        bauende.wait();
    });
    Takt takt(std::move(runden), {.Uhr = &uhr});
    for (int t = 1; t <= 9; ++t) {
        protokoll.Tick = t;
        takt.Schritt();
        if (t == 3) begonnen.get_future().wait();
    }
    // Started at tick 3 and still running at ticks 6 and 9.
    EXPECT_EQ(bauLaeufe.load(), 1);
    EXPECT_EQ(protokoll.Ticks(Rundenart::Ereignisse), Folge(1, 1, 9));
    fertig.set_value();
    takt.WarteAufNebenrunden();
    for (int t = 10; t <= 12; ++t) takt.Schritt();
    takt.WarteAufNebenrunden();
    EXPECT_EQ(bauLaeufe.load(), 2);
}

TEST(Takt, LoopProbesFirstAndKeepsToThePeriod) {
    DienstAttrappe dienst;
    dienst.Antworte("GET", "/api/ich", DienstAttrappe::Antwort::Json(R"({"name":"pc1"})"));
    auto kunde = std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms);
    TestUhr uhr;
    std::stop_source halt;
    std::vector<std::chrono::steady_clock::time_point> zeiten;
    Takt::Runden runden;
    runden.Setze(Rundenart::Erreichbarkeit, [&](const Taktlage&, std::stop_token stop) {
        kunde->ErreichbarAsync(stop);
    });
    runden.Setze(Rundenart::Ereignisse, [&](const Taktlage& lage, std::stop_token) {
        zeiten.push_back(uhr.Monoton());
        // The first tick overruns by five periods.
        if (lage.N == 0) uhr.Vergehe(10s);
        if (lage.N == 60) halt.request_stop();
    });
    Takt takt(std::move(runden), {.Periode = 2000ms, .Uhr = &uhr});
    takt.Laufe(halt.get_token());

    // The probe before the loop, then at n = 0, 30 and 60.
    EXPECT_EQ(dienst.Anfragen("GET", "/api/ich").size(), 4u);
    EXPECT_EQ(dienst.Anfragen()[0].Kopfzeilen.Wert("Authorization"), "Bearer k");
    ASSERT_EQ(zeiten.size(), 61u);
    auto start = zeiten[0] - 2s;
    // After the long first tick the next comes at once, the missed ones are not made up.
    EXPECT_EQ(zeiten[1] - start, 12s);
    EXPECT_EQ(zeiten[2] - start, 14s);
    EXPECT_EQ(uhr.Wartezeiten(), 60);
}

TEST(Takt, RealClockTicksWithAShortPeriod) {
    std::atomic<int> ticks{0};
    Takt::Runden runden;
    runden.Setze(Rundenart::Ereignisse, [&](const Taktlage&, std::stop_token) { ++ticks; });
    Takt takt(std::move(runden), {.Periode = 10ms});
    std::jthread schleife([&](std::stop_token halt) { takt.Laufe(halt); });
    for (int i = 0; i < 200 && ticks < 3; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_GE(ticks.load(), 3);
    schleife.request_stop();
    schleife.join();
}

TEST(Fehlerausgabe, WritesOnePrefixedLine) {
    ::testing::internal::CaptureStderr();
    Fehlerausgabe::Schreibe("Der Dienst antwortet nicht.");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Steuerhof-Helfer: Der Dienst antwortet nicht.\n");
}

}  // namespace orvane::helfer
