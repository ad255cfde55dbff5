// The abort watch and the interim transcript report, with shortened intervals.

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "tests/helfer/BauausfuehrerFixtur.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using namespace std::chrono_literals;

std::string Auftragsjson(std::int64_t nr, modell::BauZustand zustand) {
    return modell::ModellJson::Schreibe(modell::Bauauftrag{.Nr = nr, .Vorschrift = "bauen", .Zustand = zustand});
}

}  // namespace

class BauausfuehrerWache : public fixtur::AusfuehrerTest {
protected:
    // Set in the constructor, so that the shortened intervals are in place before a test creates
    // its executor.
    BauausfuehrerWache() { fristen.WacheTakt = fristen.ZwischenstandTakt = 100ms; }
};

TEST_F(BauausfuehrerWache, AnAbortIsNoticedAtTheFirstPoll) {
    dienst.Antworte("GET", "/api/bauauftraege/1", Antwort::Json(Auftragsjson(1, modell::BauZustand::Abgebrochen)));
    auto& a = Ausfuehrer();
    std::stop_source lauf;
    auto beginn = std::chrono::steady_clock::now();
    // The watch gets both ends of the same run: the source to stop it after an abort, and the
    // token to notice that it ended by itself. It returns true for the abort alone.
    EXPECT_TRUE(a.WacheAsync(1, lauf, lauf.get_token()));
    // The watch waits a full interval before its first read.
    EXPECT_GE(std::chrono::steady_clock::now() - beginn, 100ms);
    EXPECT_TRUE(lauf.stop_requested());
    EXPECT_EQ(dienst.Anfragen("GET", "/api/bauauftraege/1").size(), 1u);
}

TEST_F(BauausfuehrerWache, AShortRunCausesNoRead) {
    auto& a = Ausfuehrer();
    std::stop_source lauf;
    auto wache = std::async(std::launch::async, [&] { return a.WacheAsync(1, lauf, lauf.get_token()); });
    // 30 ms lie well within the first interval of 100 ms, so the run ends before a read is due.
    std::this_thread::sleep_for(30ms);
    lauf.request_stop();
    EXPECT_FALSE(wache.get());
    EXPECT_EQ(dienst.Anzahl(), 0u);
}

TEST_F(BauausfuehrerWache, AnUnreachableOrRunningOrderKeepsTheWatchPolling) {
    // First the service fails, then the order runs: neither aborts.
    dienst.AntworteNacheinander(
        "GET", "/api/bauauftraege/1",
        {Antwort::Leer(503), Antwort::Text("kein JSON"), Antwort::Json(Auftragsjson(1, modell::BauZustand::Laeuft))});
    auto& a = Ausfuehrer();
    std::stop_source lauf;
    auto wache = std::async(std::launch::async, [&] { return a.WacheAsync(1, lauf, lauf.get_token()); });
    // The fourth request proves that the third answer, the running order, did not end the watch
    // either.
    ASSERT_TRUE(dienst.WarteAuf(4, 2s));
    lauf.request_stop();
    EXPECT_FALSE(wache.get());
}

TEST_F(BauausfuehrerWache, InterimReportsOnlyWhenLinesArrived) {
    auto& a = Ausfuehrer();
    Mitschrift mitschrift(1000);
    std::stop_source lauf;
    auto bericht =
        std::async(std::launch::async, [&] { a.ZwischenstandAsync(2, "Baue x", mitschrift, lauf.get_token()); });
    // No lines for a while: no report.
    std::this_thread::sleep_for(250ms);
    EXPECT_TRUE(Meldungen(2).empty());
    mitschrift.Zeile("eins");
    // Both lines arrive right after each other and are expected in one report, joined behind the
    // header.
    mitschrift.Zeile("zwei");
    ASSERT_TRUE(dienst.WarteAuf(1, 2s));
    // Nothing new since: no further report.
    std::this_thread::sleep_for(250ms);
    lauf.request_stop();
    bericht.get();
    auto meldungen = Meldungen(2);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].Zustand, "Laeuft");
    EXPECT_EQ(meldungen[0].Protokoll, "Baue x\neins\nzwei\n");
    EXPECT_EQ(meldungen[0].Minuten, std::nullopt);
}

}  // namespace orvane::helfer
