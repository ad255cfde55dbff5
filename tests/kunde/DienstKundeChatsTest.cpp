/*
 * Checks how DienstKunde reads chats, commands, seats, messages and chat runs from a fake service,
 * and what it sends when it reports back. Lists are fed with good, malformed and refused answers
 * to fix where the client falls back to an empty result and where it returns none. Reports are
 * checked by their recorded requests, and failures in them must not surface as exceptions. Later
 * registrations for the same path replace earlier ones, which the loops over bad answers rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "kunde/DienstKunde.h"
#include "tests/attrappen/DienstAttrappe.h"

namespace orvane::kunde {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using namespace std::chrono_literals;

class DienstKundeChatsTest : public ::testing::Test {
protected:
    // Comes first because the client below is built from its address.
    DienstAttrappe dienst;
    // Short enough that the answers delayed by 1 s miss it.
    DienstKunde kunde{dienst.Adresse(), "k", 150ms};
};

TEST_F(DienstKundeChatsTest, ChatStateFromTheProjectsChatList) {
    // Good entries stand beside broken ones: a numeric message, a numeric id, a bare string and a
    // null chat. Looking for an id that is not there walks past all of them and must still end in
    // a plain "not found".
    dienst.Antworte("GET", "/api/chats", Antwort::Json(R"([
        {"chat":{"sitzungsId":"s1","letzteMeldung":"A.7 fertig"},"belegung":null},
        {"chat":{"sitzungsId":"S2","letzteMeldung":"x"}},
        {"chat":{"sitzungsId":"s2","letzteMeldung":"baut"},"belegung":{"platz":"p1"}},
        {"chat":{"sitzungsId":"s3","letzteMeldung":42},"belegung":[]},
        {"chat":{"sitzungsId":7}}, "kaputt", {"chat":null}
    ])"));
    struct Fall {
        std::string sitzung;
        bool gefunden;
        std::optional<std::string> meldung;
        bool belegt;
    };
    // Ids are compared with case, so "s2" passes over "S2" and finds "baut". Only an object counts
    // as occupied: s3 has an empty array there and stays free, and its message 42 is dropped
    // because it is no string. The number 7 does not match the text "7".
    for (const auto& fall : {Fall{"s1", true, "A.7 fertig", false}, Fall{"s2", true, "baut", true},
                             Fall{"S2", true, "x", false}, Fall{"s3", true, std::nullopt, false},
                             Fall{"S1", false, std::nullopt, false}, Fall{"7", false, std::nullopt, false}}) {
        const auto a = kunde.ChatStandAsync("o/Mein Projekt", fall.sitzung);
        EXPECT_EQ(a.Gefunden, fall.gefunden) << fall.sitzung;
        EXPECT_EQ(a.Meldung, fall.meldung) << fall.sitzung;
        EXPECT_EQ(a.Belegt, fall.belegt) << fall.sitzung;
    }
    // The slash in the project name is encoded as well, so the whole name remains one query value.
    EXPECT_EQ(dienst.Anfragen().at(0).Ziel, "/api/chats?projekt=o%2FMein%20Projekt");

    // Three of these answers contain s1, so a reader that ignored the missing outer array, the
    // missing closing bracket or the status 500 would wrongly find it.
    for (auto antwort : {Antwort::Json(R"({"chat":{"sitzungsId":"s1"}})"), Antwort::Json("null"),
                         Antwort::Json(R"([{"chat":{"sitzungsId":"s1"}})"),
                         Antwort::Json(R"([{"chat":{"sitzungsId":"s1"}}])", 500), Antwort::Verbindungsabbruch()}) {
        dienst.Antworte("GET", "/api/chats", antwort);
        const auto a = kunde.ChatStandAsync("o/r", "s1");
        EXPECT_FALSE(a.Gefunden || a.Meldung || a.Belegt) << antwort.Inhalt;
    }
}

TEST_F(DienstKundeChatsTest, CommandsAndSeatsOnFailure) {
    dienst.Antworte("GET", "/api/befehle", Antwort::Json(R"([{"nr":4,"art":"Abgeben","stand":"Neu"}])"));
    dienst.Antworte("GET", "/api/plaetze", Antwort::Json(R"([{"id":"p1","anzahl":2}])"));
    const auto befehle = kunde.BefehleAsync("pc 1");
    ASSERT_EQ(befehle.size(), 1u);
    EXPECT_EQ(befehle[0].Nr, 4);
    // Index 0 is the command query because it was the first call of this test.
    EXPECT_EQ(dienst.Anfragen().at(0).Ziel, "/api/befehle?rechner=pc%201");
    const auto plaetze = kunde.PlaetzeAsync("pc 1");
    ASSERT_TRUE(plaetze);
    ASSERT_EQ(plaetze->size(), 1u);
    EXPECT_EQ((*plaetze)[0].Anzahl, 2);

    dienst.Antworte("GET", "/api/plaetze", Antwort::Json("[]"));
    // The comparison also fails for none, since an optional without a value never equals a vector.
    EXPECT_EQ(kunde.PlaetzeAsync("pc1"), std::vector<modell::Platz>{});
    // Unlike the lists, the seats tell a failed query (none) from a computer without seats.
    for (auto antwort : {Antwort::Json("[]", 500), Antwort::Json("null"), Antwort::Json("{}"),
                         Antwort::Verbindungsabbruch()}) {
        dienst.Antworte("GET", "/api/befehle", antwort);
        dienst.Antworte("GET", "/api/plaetze", antwort);
        EXPECT_TRUE(kunde.BefehleAsync("pc1").empty()) << antwort.Inhalt;
        EXPECT_EQ(kunde.PlaetzeAsync("pc1"), std::nullopt) << antwort.Inhalt;
    }
}

TEST_F(DienstKundeChatsTest, ReportsSendTheirBodies) {
    // The service refuses everything here, yet the requests are recorded; an exception from one of
    // the four calls would end the test as a failure.
    dienst.Antworte("*", "/api/*", Antwort::Leer(500));
    kunde.BefehlsStandAsync(12, modell::BefehlsStand::Abgeholt, std::nullopt);
    kunde.BefehlsStandAsync(12, modell::BefehlsStand::Fehlgeschlagen, "„kaputt“");
    kunde.NachrichtSendenAsync("o/r", "pc1", "rechner:pc 2", "Zeile 1\nZeile 2");
    const modell::PlatzMeldung platz{.Rechner = "pc1"};
    kunde.PlatzMeldenAsync(platz);

    const auto anfragen = dienst.Anfragen();
    ASSERT_EQ(anfragen.size(), 4u);
    EXPECT_EQ(anfragen[0].Ziel, "/api/befehle/12/stand");
    EXPECT_EQ(anfragen[0].Inhalt, R"({"stand":"Abgeholt","meldung":null})");
    EXPECT_EQ(anfragen[1].Inhalt, R"({"stand":"Fehlgeschlagen","meldung":"\u201Ekaputt\u201C"})");
    EXPECT_EQ(anfragen[2].Ziel, "/api/nachrichten");
    // Inside the JSON body the addressee keeps its colon and space; percent encoding belongs to
    // paths and queries only.
    EXPECT_EQ(anfragen[2].Inhalt, R"({"projekt":"o/r","von":"pc1","an":"rechner:pc 2","text":"Zeile 1\nZeile 2"})");
    EXPECT_EQ(anfragen[3].Ziel, "/api/plaetze/meldung");
    EXPECT_EQ(anfragen[3].Inhalt, modell::ModellJson::Schreibe(platz));
    for (const auto& anfrage : anfragen) {
        EXPECT_EQ(anfrage.Methode, "POST");
        EXPECT_EQ(anfrage.Kopfzeilen.Wert("Content-Type"), "application/json; charset=utf-8");
    }

    // Replaces the 500 by a success that arrives too late, so the same reports now meet the
    // deadline instead of a refusal.
    dienst.Antworte("*", "/api/*", Antwort::Leer(204).MitVerzoegerung(1s));
    EXPECT_NO_THROW(kunde.BefehlsStandAsync(1, modell::BefehlsStand::Erledigt, std::nullopt));
    EXPECT_NO_THROW(kunde.NachrichtSendenAsync("o/r", "a", "b", "c"));
    EXPECT_NO_THROW(kunde.PlatzMeldenAsync(platz));
}

TEST_F(DienstKundeChatsTest, SituationMessagesAndChatRuns) {
    dienst.Antworte("GET", "/api/lage", Antwort::Text("Lage: 2 Aufgaben offen"));
    EXPECT_EQ(kunde.LageAsync("o/r", "s 1"), "Lage: 2 Aufgaben offen");
    // Uses the last request, not the first, because the recording keeps growing through the stages
    // of this test.
    EXPECT_EQ(dienst.Anfragen().back().Abfrage, "projekt=o%2Fr&sitzung=s%201");
    // The text of a refusal must not be passed off as the situation.
    dienst.Antworte("GET", "/api/lage", Antwort::Text("weg", 404));
    EXPECT_EQ(kunde.LageAsync("o/r", "s1"), std::nullopt);

    dienst.Antworte("GET", "/api/nachrichten", Antwort::Json(R"([{"nr":3,"text":"hallo"}])"));
    const auto nachrichten = kunde.NachrichtenAsync("o/r", "rechner:pc1", 0);
    ASSERT_EQ(nachrichten.size(), 1u);
    EXPECT_EQ(nachrichten[0].Text, "hallo");
    // The starting number 0 is sent as nach=0 and not left out as if it were unset.
    EXPECT_EQ(dienst.Anfragen().back().Abfrage, "projekt=o%2Fr&fuer=rechner%3Apc1&nach=0");

    dienst.Antworte("GET", "/api/chats/auftraege", Antwort::Json(R"([{"auftrag":{"nr":5}}])"));
    const auto laeufe = kunde.ChatlaeufeAsync("pc1");
    ASSERT_EQ(laeufe.size(), 1u);
    EXPECT_EQ(laeufe[0].Auftrag.Nr, 5);
    EXPECT_EQ(dienst.Anfragen().back().Ziel, "/api/chats/auftraege?rechner=pc1");
}

TEST_F(DienstKundeChatsTest, CleanUpChatsAreNoneWhenTheListCannotBeRead) {
    // The same list that ChatStandAsync searches, here reduced to one flat record per chat with
    // its session and branch.
    dienst.Antworte("GET", "/api/chats", Antwort::Json(R"([{"chat":{"sitzungsId":"s1","zweig":"z"}}])"));
    const auto chats = kunde.ReinigungsChatsAsync("o/r");
    ASSERT_TRUE(chats);
    ASSERT_EQ(chats->size(), 1u);
    EXPECT_EQ((*chats)[0].Sitzung, "s1");
    EXPECT_EQ((*chats)[0].Zweig, "z");
    dienst.Antworte("GET", "/api/chats", Antwort::Json("[]"));
    // A readable list without chats is a present, empty result, distinct from the none expected
    // below.
    EXPECT_EQ(kunde.ReinigungsChatsAsync("o/r"), std::vector<modell::ReinigungsChat>{});
    // The first two bodies are valid empty lists, so the status alone has to make them unreadable.
    for (auto antwort : {Antwort::Json("[]", 500), Antwort::Json("[]", 404), Antwort::Verbindungsabbruch(),
                         Antwort::Json("kein json")}) {
        dienst.Antworte("GET", "/api/chats", antwort);
        EXPECT_EQ(kunde.ReinigungsChatsAsync("o/r"), std::nullopt) << antwort.Status;
    }
}

}  // namespace
}  // namespace orvane::kunde
