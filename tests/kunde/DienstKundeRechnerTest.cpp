/*
 * Runs the calls DienstKunde makes for one computer against a fake HTTP service, checking both
 * what the caller gets back and what went over the wire. A test registers an answer for a method
 * and path, calls the client, then reads the recorded requests. These pile up over the calls of a
 * test, so index 0 is the first request and back() the latest. The calls tested here absorb
 * failures: a refused or unreadable answer or a lost connection ends in none, false, an empty list
 * or silence instead of an exception.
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

class DienstKundeRechnerTest : public ::testing::Test {
protected:
    // Must stay declared before kunde, whose initializer asks it for the address; destruction in
    // reverse order also ends the client before the service.
    DienstAttrappe dienst;
    // The limit of 150ms is what turns an answer delayed by 1s into a failure.
    DienstKunde kunde{dienst.Adresse(), "k", 150ms};
};

TEST_F(DienstKundeRechnerTest, StayAwakeOnlyFromAFullAnswer) {
    struct Fall {
        Antwort antwort;
        std::optional<std::int32_t> sekunden;
    };
    // Just a 200 with a readable number counts. The property name matches in either case and "30"
    // as a string is read as 30, while 201 with the same body, the word "viel" and an answer after
    // the limit all give none.
    const std::vector<Fall> faelle = {
        {Antwort::Json(R"({"sekunden":600})"), 600},      {Antwort::Json(R"({"Sekunden":"30"})"), 30},
        {Antwort::Leer(204), std::nullopt},               {Antwort::Json("null"), std::nullopt},
        {Antwort::Json(R"({"sekunden":600})", 201), std::nullopt},
        {Antwort::Json(R"({"sekunden":600})", 500), std::nullopt},
        {Antwort::Json(R"({"sekunden":"viel"})"), std::nullopt},
        {Antwort::Json(R"({"sekunden":600})").MitVerzoegerung(1s), std::nullopt},
    };
    for (const auto& fall : faelle) {
        // Registering the same method and path again replaces the earlier answer, so one client
        // runs through all cases.
        dienst.Antworte("GET", "/api/wach", fall.antwort);
        EXPECT_EQ(kunde.WachAsync("pc 1"), fall.sekunden) << fall.antwort.Status << " " << fall.antwort.Inhalt;
    }
    EXPECT_EQ(dienst.Anfragen().at(0).Ziel, "/api/wach?rechner=pc%201");
}

TEST_F(DienstKundeRechnerTest, SleepReportThroughTheServiceContract) {
    // Used up in this order by the three calls below: 204 gives true, 500 gives false, and the
    // last 204 comes too late and gives false as well.
    dienst.AntworteNacheinander("PUT", "/api/schlaf/*",
                                {Antwort::Leer(204), Antwort::Leer(500), Antwort::Leer(204).MitVerzoegerung(1s)});
    // The calls go through the IDienst reference, so the interface has to offer SchlafAsync and
    // reach the client's version.
    IDienst& vertrag = kunde;
    const modell::Schlafmeldung meldung{.Rechner = "pc 1/a", .Schlaeft = true, .GeschlafenSekunden = 12};
    EXPECT_TRUE(vertrag.SchlafAsync(meldung));
    EXPECT_FALSE(vertrag.SchlafAsync(meldung));
    EXPECT_FALSE(vertrag.SchlafAsync(meldung));
    const auto anfrage = dienst.Anfragen().at(0);
    // The slash within the name becomes %2F; left as it is, it would add a path level and address
    // another resource.
    EXPECT_EQ(anfrage.Ziel, "/api/schlaf/pc%201%2Fa");
    EXPECT_EQ(anfrage.Inhalt, modell::ModellJson::Schreibe(meldung));
    EXPECT_EQ(anfrage.Kopfzeilen.Wert("Content-Type"), "application/json; charset=utf-8");
}

TEST_F(DienstKundeRechnerTest, UsageReportIsSettledForAnUnknownSession) {
    struct Fall {
        Antwort antwort;
        bool erledigt;
    };
    // True means the report need not be sent again. Besides success that holds for a 404 whose
    // text contains "Sitzung unbekannt", wherever it stands in the body. The match minds upper and
    // lower case, a bare 404 is not enough, and the same text under 409 does not count either.
    const std::vector<Fall> faelle = {
        {Antwort::Leer(204), true},
        {Antwort::Text("Fehler: Sitzung unbekannt. Bitte nicht erneut senden.", 404), true},
        {Antwort::Text("sitzung unbekannt.", 404), false},
        {Antwort::Leer(404), false},
        {Antwort::Text("Sitzung unbekannt.", 409), false},
        {Antwort::Verbindungsabbruch(), false},
    };
    for (const auto& fall : faelle) {
        dienst.Antworte("PUT", "/api/verbrauch/*", fall.antwort);
        EXPECT_EQ(kunde.VerbrauchAsync(modell::SitzungsVerbrauch{.SitzungsId = "s1"}), fall.erledigt)
            << fall.antwort.Status << " " << fall.antwort.Inhalt;
    }
}

// Names come from settings and agents' files: each one stays exactly one path level.
TEST_F(DienstKundeRechnerTest, NamesStayOnePathLevel) {
    // The wildcard answers any method and path, so a wrongly built path is still recorded and
    // shows up in the comparisons below instead of as a missing route.
    dienst.Antworte("*", "/*", Antwort::Leer(204));
    kunde.VerbrauchAsync(modell::SitzungsVerbrauch{.SitzungsId = ".."});
    kunde.VerbrauchAsync(modell::SitzungsVerbrauch{.SitzungsId = "."});
    kunde.VerbrauchAsync(modell::SitzungsVerbrauch{.SitzungsId = "pc 1/a"});
    kunde.SchlafAsync(modell::Schlafmeldung{.Rechner = ".."});
    kunde.AngebotErneuernAsync("..");
    const auto anfragen = dienst.Anfragen();
    ASSERT_EQ(anfragen.size(), 5u);
    // Dots are normally left unescaped, but a path level of ".." would be resolved as the parent
    // and turn this target into /api/. Written as %2E%2E it remains a name.
    EXPECT_EQ(anfragen[0].Ziel, "/api/verbrauch/%2E%2E");
    EXPECT_EQ(anfragen[1].Ziel, "/api/verbrauch/%2E");
    EXPECT_EQ(anfragen[2].Ziel, "/api/verbrauch/pc%201%2Fa");
    EXPECT_EQ(anfragen[3].Ziel, "/api/schlaf/%2E%2E");
    EXPECT_EQ(anfragen[4].Ziel, "/api/angebote/%2E%2E/erneuern");
}

TEST_F(DienstKundeRechnerTest, ReportsOfTheComputerGoToItsName) {
    // A refusal with 500 must not reach the caller, yet the three requests still have to arrive
    // with their full bodies.
    dienst.Antworte("PUT", "/*", Antwort::Leer(500));
    const modell::RechnerAngebot angebot{.Rechner = "pc 1", .System = "linux",
                                         .Vorschriften = modell::ListeVon<std::string>({"web"})};
    const modell::Werkzeugmeldung werkzeuge{.Rechner = "pc 1", .Modus = "benutzer"};
    const modell::ZweigMeldung zweige{.Rechner = "pc 1"};
    EXPECT_NO_THROW(kunde.AngebotAsync(angebot));
    EXPECT_NO_THROW(kunde.WerkzeugeMeldenAsync(werkzeuge));
    EXPECT_NO_THROW(kunde.ZweigeAsync(zweige));
    const auto anfragen = dienst.Anfragen();
    ASSERT_EQ(anfragen.size(), 3u);
    EXPECT_EQ(anfragen[0].Ziel, "/api/angebote/pc%201");
    EXPECT_EQ(anfragen[0].Inhalt, modell::ModellJson::Schreibe(angebot));
    EXPECT_EQ(anfragen[1].Ziel, "/api/werkzeuge/pc%201");
    EXPECT_EQ(anfragen[1].Inhalt, modell::ModellJson::Schreibe(werkzeuge));
    EXPECT_EQ(anfragen[2].Ziel, "/api/zweige/pc%201");
    EXPECT_EQ(anfragen[2].Inhalt, modell::ModellJson::Schreibe(zweige));

    // A lost connection is swallowed just like a refusal by status.
    dienst.Antworte("PUT", "/*", Antwort::Verbindungsabbruch());
    EXPECT_NO_THROW(kunde.AngebotAsync(angebot));
    EXPECT_NO_THROW(kunde.ZweigeAsync(zweige));
}

TEST_F(DienstKundeRechnerTest, QuestionsAboutTheComputer) {
    struct Fall {
        Antwort antwort;
        bool erneuern;
    };
    // The text is trimmed before the comparison, so " ja\n" is a yes. The comparison itself is
    // exact: "Ja" is a no, as is "ja" under status 500.
    for (const auto& fall : {Fall{Antwort::Text(" ja\n"), true}, Fall{Antwort::Text("nein"), false},
                             Fall{Antwort::Text(""), false}, Fall{Antwort::Text("Ja"), false},
                             Fall{Antwort::Text("ja", 500), false}, Fall{Antwort::Verbindungsabbruch(), false}}) {
        dienst.Antworte("GET", "/api/angebote/pc 1/erneuern", fall.antwort);
        EXPECT_EQ(kunde.AngebotErneuernAsync("pc 1"), fall.erneuern) << fall.antwort.Inhalt;
    }

    // Routes are registered with the plain space, while the recorded target holds it as %20: the
    // fake service matches on the unescaped path.
    dienst.Antworte("GET", "/api/geraete/pc 1/katalog", Antwort::Json(R"({"eintraege":[]})"));
    const auto katalog = kunde.GeraetekatalogAsync("pc 1", "linux-x64");
    ASSERT_TRUE(katalog);
    EXPECT_EQ(dienst.Anfragen().back().Ziel, "/api/geraete/pc%201/katalog?plattform=linux-x64");
    // An empty catalogue is a value, but "null", a refusal and JSON of the wrong shape are none,
    // so a caller can tell "nothing listed" from "not known".
    for (auto antwort : {Antwort::Json("null"), Antwort::Json("{}", 404), Antwort::Json("[1]")}) {
        dienst.Antworte("GET", "/api/geraete/pc 1/katalog", antwort);
        EXPECT_EQ(kunde.GeraetekatalogAsync("pc 1", "linux-x64"), std::nullopt) << antwort.Inhalt;
    }
}

TEST_F(DienstKundeRechnerTest, SessionsReportGivesTheProcessNamesToWatch) {
    const modell::SitzungsMeldung meldung{.Rechner = "pc1"};
    struct Fall {
        Antwort antwort;
        std::vector<std::string> namen;
    };
    // An empty list stands for "no names" and for every failure alike, including an object instead
    // of a list and an array that breaks off before its closing bracket.
    const std::vector<Fall> faelle = {
        {Antwort::Json(R"(["claude","codex"])"), {"claude", "codex"}},
        {Antwort::Leer(200), {}},
        {Antwort::Json("null"), {}},
        {Antwort::Json(R"(["claude"])", 500), {}},
        {Antwort::Json(R"({"a":1})"), {}},
        {Antwort::Json(R"(["claude")"), {}},
        {Antwort::Verbindungsabbruch(), {}},
    };
    for (const auto& fall : faelle) {
        dienst.Antworte("PUT", "/api/sitzungen/pc1", fall.antwort);
        EXPECT_EQ(kunde.SitzungenAsync(meldung), fall.namen) << fall.antwort.Inhalt;
    }
    // The report is the same in all rounds, so looking at the first request is enough.
    EXPECT_EQ(dienst.Anfragen().at(0).Inhalt, modell::ModellJson::Schreibe(meldung));
}

}  // namespace
}  // namespace orvane::kunde
