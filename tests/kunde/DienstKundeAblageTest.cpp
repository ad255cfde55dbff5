/*
 * Drives the calls of DienstKunde under /api/ablage against a service double that returns prepared
 * answers and records the requests it gets. A test first sets the answers for a method and path,
 * then calls the client, then compares the result and the recorded targets and bodies. Failures
 * reach the caller as values: an error text, a nullopt or an empty list, depending on the call.
 * The recorded requests pile up over a test, so the indexes into Anfragen follow the order of the
 * calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "kunde/DienstKunde.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/DienstAttrappe.h"

namespace orvane::kunde {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using namespace std::chrono_literals;

class DienstKundeAblageTest : public ::testing::Test {
protected:
    DienstAttrappe dienst;
    // The address comes from dienst, so dienst must be declared first: members are initialised in
    // declaration order. The short time limit lets the late-answer cases finish quickly.
    DienstKunde kunde{dienst.Adresse(), "k", 150ms};
    const modell::Ablagemeldung meldung{.Schluessel = "testdaten", .Datei = "a.zip", .Rechner = "pc1", .Groesse = 3};
};

TEST_F(DienstKundeAblageTest, StoreErrorText) {
    const std::string langer(400, 'x');
    struct Fall {
        Antwort antwort;
        std::string text;
    };
    // Only a bare 404 gets the long hint; a 404 with a body is reported as status and text. A JSON
    // string loses its quotes and outer blanks, leading quotes go even where the body is not valid
    // JSON, and long bodies are cut: of 400 times x, 300 remain after the status.
    const std::vector<Fall> faelle = {
        {Antwort::Leer(404),
         "Kein Recht am Projekt, oder der Dienst ist älter als der Ablagedienst (SW.22) und muss erst neu ausgerollt "
         "werden."},
        {Antwort::Text("weg", 404), "404: weg"},
        {Antwort::Json(R"( "Schlüssel ungültig" )", 400), "400: Schlüssel ungültig"},
        {Antwort::Text("\"\"halb", 400), "400: halb"},
        {Antwort::Text(langer, 500), "500: " + langer.substr(0, 300)},
        {Antwort::Text(" \n\t ", 403), "403: "},
    };
    for (const auto& fall : faelle) {
        dienst.Antworte("PUT", "/api/ablage", fall.antwort);
        EXPECT_EQ(kunde.AblageMeldenAsync("o/r", meldung), fall.text) << fall.antwort.Inhalt;
    }
    dienst.Antworte("PUT", "/api/ablage", Antwort::Leer(204));
    EXPECT_EQ(kunde.AblageMeldenAsync("o/Mein Projekt", meldung), std::nullopt);
    const auto anfrage = dienst.Anfragen().back();
    EXPECT_EQ(anfrage.Ziel, "/api/ablage?projekt=o%2FMein%20Projekt");
    EXPECT_EQ(anfrage.Inhalt, modell::ModellJson::Schreibe(meldung));

    // No answer in time: the time-out's own message, not the late answer's status, also where the
    // port the message names holds that status's digits (a port that is taken is passed over).
    const auto spaet = [this](DienstAttrappe& stelle) {
        stelle.Antworte("PUT", "/api/ablage", Antwort::Leer(204).MitVerzoegerung(1s));
        const auto text = DienstKunde(stelle.Adresse(), "k", 150ms).AblageMeldenAsync("o/r", meldung);
        // A fatal assertion needs a function returning void and leaves just this lambda, so the
        // remaining ports are still tried.
        ASSERT_TRUE(text);
        EXPECT_EQ(text->rfind("Zeitüberschreitung: ", 0), 0u) << *text;
    };
    spaet(dienst);
    // Each of these ports contains 204: 42041 and 52047 from their second digit, 33204 at its end.
    for (const std::uint16_t port : {42041, 52047, 33204}) {
        std::unique_ptr<DienstAttrappe> stelle;
        try {
            stelle = std::make_unique<DienstAttrappe>(port);
        } catch (const std::runtime_error&) {
            continue;
        }
        spaet(*stelle);
    }
}

TEST_F(DienstKundeAblageTest, ListingWithOptionalFilters) {
    dienst.Antworte("GET", "/api/ablage", Antwort::Json(R"([{"projekt":"o/r","schluessel":"s","abgelaufen":true}])"));
    const std::optional<std::string> ohne;
    const auto liste = kunde.AblageAsync(ohne, ohne, ohne);
    ASSERT_TRUE(liste);
    ASSERT_EQ(liste->size(), 1u);
    EXPECT_TRUE((*liste)[0].Abgelaufen);
    kunde.AblageAsync("o/r", ohne, "pc 1");
    kunde.AblageAsync(ohne, "s&t", ohne);
    const auto anfragen = dienst.Anfragen();
    EXPECT_EQ(anfragen[0].Ziel, "/api/ablage");
    EXPECT_EQ(anfragen[1].Ziel, "/api/ablage?projekt=o%2Fr&rechner=pc%201");
    // An unescaped & in the key would start another parameter, so s&t has to travel as s%26t.
    EXPECT_EQ(anfragen[2].Ziel, "/api/ablage?schluessel=s%26t");

    // Null means unreadable, an empty list that nothing matched.
    struct Fall {
        Antwort antwort;
        bool gelesen;
    };
    // A 404 and a JSON null both count as read with nothing in them. The 500 carries a valid empty
    // list and is still unreadable, so the status is judged as well as the body.
    for (const auto& fall : {Fall{Antwort::Leer(404), true}, Fall{Antwort::Json("null"), true},
                             Fall{Antwort::Json("[]", 500), false}, Fall{Antwort::Json("{}"), false},
                             Fall{Antwort::Verbindungsabbruch(), false}}) {
        dienst.Antworte("GET", "/api/ablage", fall.antwort);
        const auto ergebnis = kunde.AblageAsync(ohne, ohne, ohne);
        EXPECT_EQ(ergebnis.has_value(), fall.gelesen) << fall.antwort.Status << fall.antwort.Inhalt;
        if (ergebnis) {
            EXPECT_TRUE(ergebnis->empty());
        }
    }
}

TEST_F(DienstKundeAblageTest, RemovingAnEntry) {
    // The four answers are used up in order by the four calls below, so adding or moving a call
    // shifts the expectations after it.
    dienst.AntworteNacheinander("DELETE", "/api/ablage",
                                {Antwort::Leer(204), Antwort::Leer(204), Antwort::Text("egal", 404),
                                 Antwort::Json(R"("gesperrt")", 409)});
    EXPECT_EQ(kunde.AblageEntfernenAsync("o/r", "s 1", std::nullopt, std::nullopt, false), std::nullopt);
    EXPECT_EQ(kunde.AblageEntfernenAsync("o/r", "s 1", "pc 1", "a b.zip", true), std::nullopt);
    // For a 404 the service's own text is dropped and the message names the key that was asked
    // for.
    EXPECT_EQ(kunde.AblageEntfernenAsync("o/r", "s 1", std::nullopt, std::nullopt, true), "s 1 gibt es nicht.");
    EXPECT_EQ(kunde.AblageEntfernenAsync("o/r", "s 1", std::nullopt, std::nullopt, false), "409: gesperrt");
    const auto anfragen = dienst.Anfragen();
    EXPECT_EQ(anfragen[0].Abfrage, "projekt=o%2Fr&schluessel=s%201");
    EXPECT_EQ(anfragen[1].Abfrage, "projekt=o%2Fr&schluessel=s%201&rechner=pc%201&datei=a%20b.zip&endgueltig=true");
    EXPECT_EQ(anfragen[2].Abfrage, "projekt=o%2Fr&schluessel=s%201&endgueltig=true");
}

TEST_F(DienstKundeAblageTest, TransferRequestListAndReport) {
    dienst.AntworteNacheinander("POST", "/api/ablage/weitergaben",
                                {Antwort::Json(R"({"nr":9,"datei":"a.zip","zustand":"Angefordert"})"),
                                 Antwort::Leer(404), Antwort::Json(R"({"nr":)")});
    const auto angefordert = kunde.WeitergabeAnfordernAsync("o/r", "s", "a.zip", "pc 2", "pc1");
    ASSERT_TRUE(angefordert.Weitergabe);
    EXPECT_EQ(angefordert.Weitergabe->Nr, 9);
    EXPECT_EQ(angefordert.Fehler, std::nullopt);
    const auto anfrage = dienst.Anfragen().at(0);
    EXPECT_EQ(anfrage.Ziel, "/api/ablage/weitergaben?projekt=o%2Fr");
    // The order of the last two arguments matters: "pc 2" becomes Von and "pc1" becomes An. The
    // project travels in the query and again in the body.
    EXPECT_EQ(modell::ModellJson::Lies<modell::Weitergabe>(anfrage.Inhalt),
              (modell::Weitergabe{.Projekt = "o/r", .Schluessel = "s", .Datei = "a.zip", .Von = "pc 2", .An = "pc1"}));
    EXPECT_NE(anfrage.Inhalt.find(R"("sha256":"","zustand":"Angefordert")"), std::string::npos);
    EXPECT_NE(anfrage.Inhalt.find(R"("grund":null)"), std::string::npos);

    const auto abgelehnt = kunde.WeitergabeAnfordernAsync("o/r", "s", "a.zip", "pc 2", "pc1");
    EXPECT_FALSE(abgelehnt.Weitergabe);
    EXPECT_EQ(abgelehnt.Fehler.value_or("").find("Kein Recht am Projekt"), 0u);
    // The third answer is cut-off JSON, and even then the client returns an error text instead of
    // throwing.
    const auto kaputt = kunde.WeitergabeAnfordernAsync("o/r", "s", "a.zip", "pc 2", "pc1");
    EXPECT_FALSE(kaputt.Weitergabe);
    EXPECT_TRUE(kaputt.Fehler);

    dienst.Antworte("GET", "/api/ablage/weitergaben", Antwort::Json(R"([{"nr":1},{"nr":2}])"));
    EXPECT_EQ(kunde.WeitergabenAsync(std::nullopt, "pc 1").size(), 2u);
    kunde.WeitergabenAsync("a", "b");
    kunde.WeitergabenAsync(std::nullopt, std::nullopt);
    // Filtering by method and path leaves out the three POST requests made before, so the indexes
    // start at 0 again.
    auto listen = dienst.Anfragen("GET", "/api/ablage/weitergaben");
    ASSERT_EQ(listen.size(), 3u);
    EXPECT_EQ(listen[0].Ziel, "/api/ablage/weitergaben?an=pc%201");
    EXPECT_EQ(listen[1].Ziel, "/api/ablage/weitergaben?von=a&an=b");
    EXPECT_EQ(listen[2].Ziel, "/api/ablage/weitergaben");
    dienst.Antworte("GET", "/api/ablage/weitergaben", Antwort::Json("[]", 500));
    // Here a failure and an empty list look the same to the caller, unlike AblageAsync, which
    // returns nullopt for a 500.
    EXPECT_TRUE(kunde.WeitergabenAsync(std::nullopt, std::nullopt).empty());

    dienst.AntworteNacheinander("POST", "/api/ablage/weitergaben/9/meldung",
                                {Antwort::Leer(204), Antwort::Text("voll", 507)});
    const modell::WeitergabeMeldung bericht{.Zustand = modell::WeitergabeZustand::Fehler, .Grund = "voll"};
    EXPECT_EQ(kunde.WeitergabeMeldenAsync(9, bericht), std::nullopt);
    EXPECT_EQ(dienst.Anfragen("POST", "/api/ablage/weitergaben/9/meldung").at(0).Inhalt,
              modell::ModellJson::Schreibe(bericht));
    EXPECT_EQ(kunde.WeitergabeMeldenAsync(9, bericht), "507: voll");
}

}  // namespace
}  // namespace orvane::kunde
