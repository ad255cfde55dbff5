#include "helfer/Puffer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/helfer/TestUhr.h"
#include "tests/kunde/GitTestRepo.h"

namespace orvane::helfer {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using plattform::Json;
using plattform::JsonWert;
using namespace std::chrono_literals;

// Daten stays unset, which makes a tool event a plain one that condensing may drop.
HookZeichen Zeichen(std::string sitzung, std::string art, std::string ordner, std::string chatArt = "claude") {
    return HookZeichen{.Sitzung = std::move(sitzung), .Ordner = std::move(ordner), .Art = std::move(art),
                       .ChatArt = std::move(chatArt)};
}

// A plain tool event goes when the next event of the same session is a plain tool event too.
// Sessions are followed separately: stamp 2 of session t lies between 1 and 3 of session s and
// does not break their run.
TEST(PufferVerdichte, RunsOfPlainToolEventsOfOneSessionKeepTheirLast) {
    auto daten = std::make_shared<const JsonWert>(JsonWert{{"lauf_ms", 600000}});
    auto lang = Zeichen("s", "werkzeug_vor", "/w");
    lang.Daten = daten;
    const std::vector<Puffer::Eintrag> eintraege = {
        {Zeichen("s", "werkzeug_vor", "/w"), 1},   // out: next of s is plain
        {Zeichen("t", "werkzeug_vor", "/w"), 2},   // stays: next of t is an end
        {Zeichen("s", "werkzeug_nach", "/w"), 3},  // out
        {Zeichen("s", "werkzeug_vor", "/w"), 4},   // stays: next of s has data
        {lang, 5},                                 // stays: has data
        {Zeichen("s", "werkzeug_nach", "/w"), 6},  // stays: next of s is a question
        {Zeichen("t", "zug_ende", "/w"), 7},
        {Zeichen("s", "frage", "/w"), 8},
        {Zeichen("s", "werkzeug_vor", "/w"), 9},  // stays: last of s
    };
    std::vector<std::int64_t> stempel;
    // The stamps serve as identities here; 1 and 3 are missing and the rest keeps its order.
    for (const auto& eintrag : Puffer::Verdichte(eintraege)) stempel.push_back(eintrag.Stempel);
    EXPECT_EQ(stempel, (std::vector<std::int64_t>{2, 4, 5, 6, 7, 8, 9}));
}

// The order of the members matters: kunde needs the address of dienst, and puffer needs kunde, git
// and uhr. Since members are destroyed in reverse, the clock also outlives the buffer that holds
// its address.
class PufferTest : public ::testing::Test {
protected:
    attrappen::TempOrdner temp;
    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKunde> kunde = std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms);
    kunde::GitInfo git;
    TestUhr uhr;
    Puffer puffer{kunde, git, "pc1", &uhr};
    // A real repository with an origin, because project and branch of a batch are found through
    // git; this address yields the project "ulbo/steuerhof".
    std::string repo = testgit::NeuesRepo(temp / "Repo", "https://github.com/ulbo/steuerhof.git").string();

    // One parsed body per request, in the order of arrival, so an index stands for a batch.
    std::vector<JsonWert> Stapel() {
        std::vector<JsonWert> stapel;
        for (const auto& anfrage : dienst.Anfragen("POST", "/api/zeichen")) stapel.push_back(Json::Lies(anfrage.Inhalt));
        return stapel;
    }
    static std::vector<std::string> Arten(const JsonWert& stapel) {
        std::vector<std::string> arten;
        for (const auto& zeichen : stapel["zeichen"]) arten.push_back(zeichen["art"].get<std::string>());
        return arten;
    }
};

TEST_F(PufferTest, SendsWhatCondensingKeepsAndRemovesAllAfterSuccess) {
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(204));
    puffer.Nimm(Zeichen("s", "werkzeug_vor", repo));
    puffer.Nimm(Zeichen("s", "werkzeug_nach", repo));
    puffer.Nimm(Zeichen("s", "werkzeug_vor", repo));
    puffer.Nimm(Zeichen("s", "zug_ende", repo));
    EXPECT_EQ(puffer.Offen(), 4);

    // The result counts the events that left the buffer, not those that travelled: four are done
    // although the batch holds two.
    EXPECT_EQ(puffer.SendeAsync(), 4);
    EXPECT_EQ(puffer.Offen(), 0);
    const auto stapel = Stapel();
    ASSERT_EQ(stapel.size(), 1u);
    EXPECT_EQ(stapel[0]["rechner"], "pc1");
    EXPECT_EQ(stapel[0]["projekt"], "ulbo/steuerhof");
    EXPECT_EQ(stapel[0]["ordner"], repo);
    EXPECT_EQ(stapel[0]["zweig"], "main");
    EXPECT_EQ(stapel[0]["art"], "claude");
    EXPECT_EQ(Arten(stapel[0]), (std::vector<std::string>{"werkzeug_vor", "zug_ende"}));
    // Arrivals within one clock tick get stamps one apart; the third one travels.
    const auto start = uhr.Jetzt().UtcTicks();
    // The clock stands still, so the four arrivals get start, start + 1, + 2 and + 3. Condensing
    // drops the first two, and the others keep the stamps from their arrival.
    EXPECT_EQ(stapel[0]["zeichen"][0]["folge"], start + 2);
    EXPECT_EQ(stapel[0]["zeichen"][1]["folge"], start + 3);

    EXPECT_EQ(puffer.SendeAsync(), 0);
    // An empty buffer makes no request, so the number stays at one.
    EXPECT_EQ(dienst.Anfragen().size(), 1u);
}

TEST_F(PufferTest, FoldersGroupIgnoringLetterCaseAndKindsApart) {
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(204));
    auto anders = repo;
    // Only the last folder name changes, from "Repo" to "REPO".
    anders.replace(anders.size() - 4, 4, "REPO");
    puffer.Nimm(Zeichen("s", "start", repo));
    puffer.Nimm(Zeichen("t", "start", anders));
    puffer.Nimm(Zeichen("c", "zug_ende", repo, "codex"));
    puffer.Nimm(Zeichen("s", "ende", anders));

    EXPECT_EQ(puffer.SendeAsync(), 4);
    const auto stapel = Stapel();
    ASSERT_EQ(stapel.size(), 2u);
    // A group carries the folder spelling of its first event, so the later "REPO" does not show
    // up.
    EXPECT_EQ(stapel[0]["ordner"], repo);
    EXPECT_EQ(stapel[0]["art"], "claude");
    EXPECT_EQ(Arten(stapel[0]), (std::vector<std::string>{"start", "start", "ende"}));
    EXPECT_EQ(stapel[0]["zeichen"][1]["sitzung"], "t");
    EXPECT_EQ(stapel[1]["art"], "codex");
    EXPECT_EQ(Arten(stapel[1]), (std::vector<std::string>{"zug_ende"}));
}

TEST_F(PufferTest, FailedSendsKeepEventsRefusedAndProjectlessOnesGo) {
    const auto ohneProjekt = testgit::NeuesRepo(temp / "ohne").string();
    // The first attempt is answered with 503, the second loses its connection; both have to count
    // as temporary failures.
    dienst.AntworteNacheinander("POST", "/api/zeichen", {Antwort::Leer(503), Antwort::Verbindungsabbruch()});
    puffer.Nimm(Zeichen("s", "start", repo));
    puffer.Nimm(Zeichen("s", "werkzeug_vor", repo));
    puffer.Nimm(Zeichen("s", "werkzeug_nach", repo));
    puffer.Nimm(Zeichen("x", "start", ohneProjekt));
    puffer.Nimm(Zeichen("y", "start", ""));

    // The folders without a project leave unsent; the 503 keeps the rest counted as open.
    EXPECT_EQ(puffer.SendeAsync(), 2);
    // Open are all three events of the repository, including the tool event that condensing leaves
    // out of the batch.
    EXPECT_EQ(puffer.Offen(), 3);
    // A lost connection is no exception for the caller; the result is merely zero.
    EXPECT_EQ(puffer.SendeAsync(), 0);
    EXPECT_EQ(puffer.Offen(), 3);
    const auto stapel = Stapel();
    // At least two, so a request repeated after the lost connection does not fail the test.
    ASSERT_GE(stapel.size(), 2u);
    EXPECT_EQ(stapel[0]["zeichen"], stapel.back()["zeichen"]);  // same Folge values again

    // A 400 would come again for the same content, so the batch is given up and its events count
    // as done.
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(400));
    EXPECT_EQ(puffer.SendeAsync(), 3);
    EXPECT_EQ(puffer.Offen(), 0);
}

TEST_F(PufferTest, AFailureRaisedWhileSendingLeavesTheBuffer) {
    const auto zweites = testgit::NeuesRepo(temp / "zweites", "https://github.com/ulbo/zweites").string();
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(204));
    puffer.Nimm(Zeichen("s", "start", repo));
    puffer.Nimm(Zeichen("t", "start", zweites));
    // Disposing the client makes the send throw instead of returning a failed answer. The
    // exception passes through SendeAsync, and the events of both folders must still be there.
    kunde->Dispose();
    EXPECT_THROW(puffer.SendeAsync(), plattform::ObjektEntsorgt);
    EXPECT_EQ(puffer.Offen(), 2);
}

TEST_F(PufferTest, HoldsAtMostTwentyThousandEntries) {
    const auto start = uhr.Jetzt().UtcTicks();
    // "zug_ende" is no tool event, so condensing leaves these alone and the limit alone decides
    // the count.
    for (int i = 0; i < 20001; ++i) puffer.Nimm(Zeichen("s", "zug_ende", repo));
    EXPECT_EQ(puffer.Offen(), 20000);

    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(204));
    EXPECT_EQ(puffer.SendeAsync(), 20000);
    const auto anfragen = dienst.Anfragen("POST", "/api/zeichen");
    ASSERT_EQ(anfragen.size(), 1u);
    // Read as text: the JSON reader's filtering parser is slow on 20,000 objects in one array.
    const auto& inhalt = anfragen[0].Inhalt;
    std::size_t anzahl = 0;
    for (auto pos = inhalt.find("\"folge\":"); pos != std::string::npos; pos = inhalt.find("\"folge\":", pos + 1))
        ++anzahl;
    EXPECT_EQ(anzahl, 20000u);
    // The entry dropped for the 20,001st is the oldest: stamp start is gone and the batch begins
    // with start + 1.
    EXPECT_NE(inhalt.find("\"zeichen\":[{\"sitzung\":\"s\",\"folge\":" + std::to_string(start + 1) + ","),
              std::string::npos);
}

// A stamp is the clock's tick count or the last stamp plus one, whichever is larger, so the order
// of arrival survives a clock that is set back.
TEST_F(PufferTest, StampsFollowTheClockAndNeverGoBack) {
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(204));
    const auto start = uhr.Jetzt();
    puffer.Nimm(Zeichen("s", "start", repo));
    uhr.Setze(start + plattform::Dauer(std::chrono::seconds(1)));
    puffer.Nimm(Zeichen("s", "eingabe", repo));
    uhr.Setze(start);  // the clock was set back
    puffer.Nimm(Zeichen("s", "zug_ende", repo));
    puffer.SendeAsync();
    const auto zeichen = Stapel().at(0)["zeichen"];
    EXPECT_EQ(zeichen[0]["folge"], start.UtcTicks());
    // A tick is 100 ns, so one second is 10,000,000 ticks.
    EXPECT_EQ(zeichen[1]["folge"], start.UtcTicks() + 10'000'000);
    // The clock reads start again, which lies below the last stamp; the event therefore gets that
    // stamp plus one.
    EXPECT_EQ(zeichen[2]["folge"], start.UtcTicks() + 10'000'001);
}

}  // namespace
}  // namespace orvane::helfer
