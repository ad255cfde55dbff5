/*
 * Runs the build-order calls of DienstKunde against a fake service and checks both directions: the
 * exact requests that go out and what the client makes of good, bad, late or missing answers. A
 * test registers an answer for a method and path, calls the client, then looks at the return value
 * or at the recorded requests. The recording grows over the whole test, so an index into
 * Anfragen() counts from the test's first call.
 */
#include <gtest/gtest.h>

#include <string>

#include "kunde/DienstKunde.h"
#include "tests/attrappen/DienstAttrappe.h"

namespace orvane::kunde {
namespace {

using attrappen::DienstAttrappe;
using modell::BauZustand;
using Antwort = DienstAttrappe::Antwort;
using namespace std::chrono_literals;

class DienstKundeBauauftraegeTest : public ::testing::Test {
protected:
    // Must stay above kunde: members are initialised in declaration order, and kunde's initialiser
    // asks this one for its address.
    DienstAttrappe dienst;
    // The 150 ms deadline lies far below the 1 s delay of the slow answers, so those run into the
    // deadline and the test still ends quickly.
    DienstKunde kunde{dienst.Adresse(), "k", 150ms};
};

TEST_F(DienstKundeBauauftraegeTest, StateReportsSendTheirObjectInOrder) {
    dienst.Antworte("POST", "/api/bauauftraege/*", Antwort::Leer(204));
    kunde.BauStandAsync(7, BauZustand::Laeuft, std::nullopt, std::nullopt);
    kunde.BauStandAsync(7, BauZustand::Fertig, "Zeile 1\n„ok“", 30);
    modell::PruefAuswertung auswertung{.Bestanden = 12, .Rot = 0, .Uebersprungen = 3};
    kunde.PruefStandAsync(8, BauZustand::Rot, std::nullopt, auswertung);

    const auto anfragen = dienst.Anfragen();
    ASSERT_EQ(anfragen.size(), 3u);
    EXPECT_EQ(anfragen[0].Pfad, "/api/bauauftraege/7/stand");
    // Absent values go out as explicit nulls, not as missing keys. The comparison is on text, so
    // member order counts too.
    EXPECT_EQ(anfragen[0].Inhalt, R"({"zustand":"Laeuft","protokoll":null,"zeitlimitMinuten":null})");
    EXPECT_EQ(anfragen[0].Kopfzeilen.Wert("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(anfragen[0].Kopfzeilen.Wert("Authorization"), "Bearer k");
    EXPECT_EQ(anfragen[1].Inhalt,
              R"({"zustand":"Fertig","protokoll":"Zeile 1\n\u201Eok\u201C","zeitlimitMinuten":30})");
    EXPECT_EQ(anfragen[2].Pfad, "/api/bauauftraege/8/stand");
    // Same path as a build report, but with auswertung in place of zeitlimitMinuten. The record is
    // written by the same serialiser, so only the wrapping around it is pinned here.
    EXPECT_EQ(anfragen[2].Inhalt, R"({"zustand":"Rot","protokoll":null,"auswertung":)" +
                                      modell::ModellJson::Schreibe(auswertung) + "}");
}

TEST_F(DienstKundeBauauftraegeTest, UsageReportSendsTheRecord) {
    dienst.Antworte("POST", "/api/bauauftraege/7/verbrauch", Antwort::Leer(204));
    const auto verbrauch = modell::LaufVerbrauch{.Tokens = 1200, .Sekunden = 12.5, .Ausgabe = 200};
    kunde.VerbrauchMeldenAsync(7, verbrauch);
    const auto anfrage = dienst.Anfragen().at(0);
    EXPECT_EQ(anfrage.Inhalt, modell::ModellJson::Schreibe(verbrauch));
    EXPECT_EQ(modell::ModellJson::Lies<modell::LaufVerbrauch>(anfrage.Inhalt), verbrauch);
    EXPECT_EQ(anfrage.Kopfzeilen.Wert("Content-Type"), "application/json; charset=utf-8");
}

TEST_F(DienstKundeBauauftraegeTest, ReportsNeverRaiseForTheService) {
    // An error status, a dropped connection and a success that comes after the deadline: a report
    // must swallow all three.
    for (auto antwort : {Antwort::Leer(500), Antwort::Verbindungsabbruch(), Antwort::Leer(204).MitVerzoegerung(1s)}) {
        dienst.Antworte("POST", "/api/bauauftraege/7/*", antwort);
        EXPECT_NO_THROW(kunde.BauStandAsync(7, BauZustand::Fehlgeschlagen, "x", std::nullopt));
        EXPECT_NO_THROW(kunde.PruefStandAsync(7, BauZustand::Fertig, "x", {}));
        EXPECT_NO_THROW(kunde.VerbrauchMeldenAsync(7, {}));
    }
}

TEST_F(DienstKundeBauauftraegeTest, OneOrderAndItsInput) {
    dienst.Antworte("GET", "/api/bauauftraege/7",
                    Antwort::Json(R"({"nr":7,"projekt":"orvane/app","vorschrift":"web","zustand":"Laeuft"})"));
    const auto auftrag = kunde.BauauftragAsync(7);
    ASSERT_TRUE(auftrag);
    EXPECT_EQ(auftrag->Nr, 7);
    EXPECT_EQ(auftrag->Projekt, "orvane/app");
    EXPECT_EQ(auftrag->Zustand, BauZustand::Laeuft);

    // Not found, a JSON null, an array instead of an object, cut-off JSON and a dropped connection
    // all read as no order.
    for (auto antwort : {Antwort::Leer(404), Antwort::Json("null"), Antwort::Json("[]"), Antwort::Json(R"({"nr":)"),
                         Antwort::Verbindungsabbruch()}) {
        dienst.Antworte("GET", "/api/bauauftraege/8", antwort);
        EXPECT_FALSE(kunde.BauauftragAsync(8)) << antwort.Inhalt;
    }

    // The blank after the closing brace shows that the input is handed on as raw text; parsing and
    // rewriting would lose it.
    dienst.Antworte("GET", "/api/bauauftraege/7/eingabe", Antwort::Json(R"({"art":"ki"} )"));
    EXPECT_EQ(kunde.EingabeAsync(7), R"({"art":"ki"} )");
    EXPECT_EQ(kunde.EingabeAsync(9), std::nullopt);
}

TEST_F(DienstKundeBauauftraegeTest, OrdersPlacedByThisComputer) {
    dienst.Antworte("GET", "/api/bauauftraege", Antwort::Json(R"([{"nr":3}])"));
    const auto liste = kunde.MeineBauauftraegeAsync("pc 1");
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].Nr, 3);
    EXPECT_EQ(dienst.Anfragen().at(0).Abfrage, "von=pc%201");
}

TEST_F(DienstKundeBauauftraegeTest, ForeignIsolationAnswers) {
    // The flags build on each other: an answer that was understood, then one that decides, then
    // one that decides for yes.
    struct Fall {
        Antwort antwort;
        bool beantwortet, entschieden, isoliert;
    };
    // Surrounding white space is ignored but case is not: " nein\r\n" is a decided no, while "Ja"
    // counts as no answer. "offen" is understood but undecided, and "ja" under status 500 or after
    // the deadline is worth nothing.
    const std::vector<Fall> faelle = {
        {Antwort::Text("ja"), true, true, true},           {Antwort::Text("ja\n"), true, true, true},
        {Antwort::Text(" nein\r\n"), true, true, false},   {Antwort::Text("offen"), true, false, false},
        {Antwort::Text("Ja"), false, false, false},        {Antwort::Text("vielleicht"), false, false, false},
        {Antwort::Text("ja", 500), false, false, false},   {Antwort::Verbindungsabbruch(), false, false, false},
        {Antwort::Text("ja").MitVerzoegerung(1s), false, false, false},
    };
    for (const auto& fall : faelle) {
        dienst.Antworte("GET", "/api/fremdbau/pc 1/isoliert", fall.antwort);
        const auto a = kunde.FremdIsoliertAsync("pc 1");
        EXPECT_EQ(a.Beantwortet, fall.beantwortet) << fall.antwort.Inhalt;
        EXPECT_EQ(a.Entschieden, fall.entschieden) << fall.antwort.Inhalt;
        EXPECT_EQ(a.Isoliert, fall.isoliert) << fall.antwort.Inhalt;
    }
    // Answers are registered under the decoded path with a plain space; Ziel shows the encoded
    // form that was sent.
    EXPECT_EQ(dienst.Anfragen().at(0).Ziel, "/api/fremdbau/pc%201/isoliert");
}

}  // namespace
}  // namespace orvane::kunde
