// Seat chats against the stand-in service with a test run function that waits until released.

#include "helfer/Chatlaeufer.h"

#include <gtest/gtest.h>

#include <condition_variable>

#include "modell/ModellJson.h"
#include "plattform/Json.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/helfer/TestUhr.h"

namespace orvane::helfer {
namespace {

using attrappen::DienstAttrappe;
using modell::PlatzChatZustand;
using plattform::Json;
using plattform::JsonWert;
using namespace std::chrono_literals;

std::string Platz(std::string id, std::string rechner, int anzahl) {
    return modell::ModellJson::Schreibe(modell::Platz{.Id = std::move(id), .Rechner = std::move(rechner), .Anzahl = anzahl});
}

std::string Lauf(std::int64_t nr, std::string platz, int chat) {
    return modell::ModellJson::Schreibe(modell::ChatlaufAuftrag{
        .Auftrag = modell::Bauauftrag{.Nr = nr},
        .Lauf = modell::Chatlauf{.Platz = std::move(platz), .Chat = chat, .Projekt = "p", .Kennung = "T.1"}});
}

class ChatlaeuferTest : public ::testing::Test {
protected:
    DienstAttrappe dienst;
    TestUhr uhr;
    std::mutex mutex;
    std::condition_variable_any cv;
    bool frei = false;
    int gestartet = 0;
    std::vector<std::string> fehler;
    Chatlaeufer laeufer{std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms),
                        [this](const modell::Bauauftrag& auftrag, std::stop_token stop) {
                            std::unique_lock sperre(mutex);
                            ++gestartet;
                            cv.notify_all();
                            cv.wait(sperre, stop, [this] { return frei; });
                            if (auftrag.Nr == 13) throw plattform::UngueltigeOperation("kaputt");
                        },
                        "pc1", &uhr, [this](std::string_view z) {
                            std::lock_guard sperre(mutex);
                            fehler.emplace_back(z);
                        }};

    void SetUp() override {
        dienst.Antworte("POST", "/api/plaetze/meldung", DienstAttrappe::Antwort::Leer(200));
        dienst.Antworte("POST", "/api/bauauftraege/1/stand", DienstAttrappe::Antwort::Leer(200));
    }
    void Plaetze(const std::string& json) { dienst.Antworte("GET", "/api/plaetze", DienstAttrappe::Antwort::Json(json)); }
    void Laeufe(const std::string& json) {
        dienst.Antworte("GET", "/api/chats/auftraege", DienstAttrappe::Antwort::Json(json));
    }
    void WarteGestartet(int n) {
        std::unique_lock sperre(mutex);
        ASSERT_TRUE(cv.wait_for(sperre, 5s, [&] { return gestartet >= n; }));
    }
    void GibFrei() {
        {
            std::lock_guard sperre(mutex);
            frei = true;
        }
        cv.notify_all();
    }
    void WarteLeerlauf() {
        for (int i = 0; i < 500 && laeufer.Laeuft(); ++i) std::this_thread::sleep_for(10ms);
    }
    std::map<std::int32_t, PlatzChatZustand> Zustaende() {
        std::map<std::int32_t, PlatzChatZustand> z;
        for (const auto& [schluessel, chat] : laeufer.Tabelle()) z[schluessel.second] = chat.Zustand;
        return z;
    }
};

TEST_F(ChatlaeuferTest, FewerChatsRemoveFreeOnesAndEndWorkingOnes) {
    Plaetze("[" + Platz("P", "pc1", 3) + "," + Platz("Q", "pc9", 2) + "]");
    laeufer.PlaetzeHolenAsync();
    EXPECT_EQ(Zustaende(), (std::map<std::int32_t, PlatzChatZustand>{
                               {1, PlatzChatZustand::Frei}, {2, PlatzChatZustand::Frei}, {3, PlatzChatZustand::Frei}}));
    Laeufe("[" + Lauf(5, "P", 3) + "]");
    laeufer.AbholenAsync();
    WarteGestartet(1);
    EXPECT_TRUE(laeufer.Laeuft());

    Plaetze("[" + Platz("P", "pc1", 2) + "]");
    laeufer.PlaetzeHolenAsync();
    EXPECT_EQ(Zustaende(), (std::map<std::int32_t, PlatzChatZustand>{
                               {1, PlatzChatZustand::Frei}, {2, PlatzChatZustand::Frei}, {3, PlatzChatZustand::Endet}}));
    GibFrei();
    WarteLeerlauf();
    EXPECT_EQ(Zustaende().size(), 2u);
}

TEST_F(ChatlaeuferTest, RunForABusyChatIsRefusedButTheRunningOneIsNot) {
    Plaetze("[" + Platz("P", "pc1", 1) + "]");
    laeufer.PlaetzeHolenAsync();
    Laeufe("[" + Lauf(5, "P", 1) + "]");
    laeufer.AbholenAsync();
    WarteGestartet(1);
    // The run the chat works on comes back, beside another one for the same chat and one for a
    // chat that does not exist.
    Laeufe("[" + Lauf(5, "P", 1) + "," + Lauf(1, "P", 1) + "]");
    laeufer.AbholenAsync();
    const auto staende = dienst.Anfragen("POST", "/api/bauauftraege/1/stand");
    ASSERT_EQ(staende.size(), 1u);
    EXPECT_NE(staende[0].Inhalt.find("[Steuerhof] Platz P Chat 1 gibt es auf pc1 nicht mehr (oder er ist nicht frei)."),
              std::string::npos)
        << staende[0].Inhalt;
    EXPECT_EQ(dienst.Anfragen("POST", "/api/bauauftraege/5/stand").size(), 0u);
    laeufer.MeldenAsync();
    const auto meldung = Json::Lies(dienst.Anfragen("POST", "/api/plaetze/meldung").back().Inhalt);
    EXPECT_NE(meldung.dump().find("\"p T.1\""), std::string::npos) << meldung.dump();
    GibFrei();
    WarteLeerlauf();
}

TEST_F(ChatlaeuferTest, FailedRunFreesItsChatAndIsWrittenToStandardError) {
    GibFrei();
    Plaetze("[" + Platz("P", "pc1", 1) + "]");
    laeufer.PlaetzeHolenAsync();
    Laeufe("[" + Lauf(13, "P", 1) + "]");
    laeufer.AbholenAsync();
    WarteGestartet(1);
    WarteLeerlauf();
    for (int i = 0; i < 200 && Zustaende()[1] != PlatzChatZustand::Frei; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(Zustaende()[1], PlatzChatZustand::Frei);
    std::lock_guard sperre(mutex);
    EXPECT_EQ(fehler, (std::vector<std::string>{"Steuerhof-Helfer: Chatlauf 13: kaputt"}));
}

TEST_F(ChatlaeuferTest, WithoutSeatsNothingIsAskedAndAfterTheLastOneReportsOnceThenFetchesForFiveMinutes) {
    Laeufe("[]");
    laeufer.AbholenAsync();
    laeufer.MeldenAsync();
    EXPECT_EQ(dienst.Anzahl(), 0u);

    Plaetze("[" + Platz("P", "pc1", 1) + "]");
    laeufer.PlaetzeHolenAsync();
    laeufer.MeldenAsync();
    Plaetze("[]");
    laeufer.PlaetzeHolenAsync();
    laeufer.MeldenAsync();
    laeufer.MeldenAsync();
    const auto meldungen = dienst.Anfragen("POST", "/api/plaetze/meldung");
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(Json::Lies(meldungen[1].Inhalt)["chats"], JsonWert::array());

    laeufer.AbholenAsync();
    EXPECT_EQ(dienst.Anfragen("GET", "/api/chats/auftraege").size(), 1u);
    uhr.Setze(uhr.Jetzt() + plattform::Dauer::AusTicks(301LL * 10'000'000));
    laeufer.AbholenAsync();
    EXPECT_EQ(dienst.Anfragen("GET", "/api/chats/auftraege").size(), 1u);

    dienst.Antworte("GET", "/api/plaetze", DienstAttrappe::Antwort::Leer(500));
    Plaetze("[" + Platz("P", "pc1", 1) + "]");
    laeufer.PlaetzeHolenAsync();
    dienst.Antworte("GET", "/api/plaetze", DienstAttrappe::Antwort::Leer(500));
    laeufer.PlaetzeHolenAsync();  // no answer: the table stays
    EXPECT_EQ(Zustaende().size(), 1u);
}

}  // namespace
}  // namespace orvane::helfer
