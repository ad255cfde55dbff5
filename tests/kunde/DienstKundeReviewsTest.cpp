/*
 * Checks the client calls around build orders, the lock on main, releases and the roadmap, which
 * differ in how they treat failure. Review reports and the lock raise an exception, release steps
 * turn a refusal into an answer and other failures into none, and roadmap and change reports
 * swallow everything tried here. Every test sets the fake service's next answer, makes the call
 * and compares the result or exception. Where bodies are compared, the expected text comes from
 * the same JSON writer or is spelled out.
 */
#include <gtest/gtest.h>

#include <string>

#include "kunde/DienstKunde.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/DienstAttrappe.h"

namespace orvane::kunde {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using namespace std::chrono_literals;

class DienstKundeReviewsTest : public ::testing::Test {
protected:
    // Declared ahead of kunde because the client's initializer reads the address from it.
    DienstAttrappe dienst;
    DienstKunde kunde{dienst.Adresse(), "k", 150ms};
};

// The status of a raised refusal, none when the call raised nothing of the kind.
template <class F>
std::optional<int> Abgewiesen(F&& aufruf) {
    // Just HttpFehler is caught. Any other exception, such as AbbruchFehler after a timeout,
    // passes through and fails the calling test.
    try {
        aufruf();
    } catch (const plattform::HttpFehler& fehler) {
        // An HttpFehler without a status, as one may come from a lost connection, gives -1, which
        // keeps it apart from none for "nothing raised".
        return fehler.Status().value_or(-1);
    }
    return std::nullopt;
}

TEST_F(DienstKundeReviewsTest, ReviewReportsRaiseOnEveryFailure) {
    const modell::ReviewErgebnis review{.Urteil = "ok", .Begruendung = "passt"};
    // The first three answers serve the three reports below; the 400 is left over for the repeated
    // ReviewMeldenAsync further down. An extra call in between would shift that order.
    dienst.AntworteNacheinander("POST", "/api/bauauftraege/*",
                                {Antwort::Leer(204), Antwort::Leer(204), Antwort::Leer(204), Antwort::Leer(400)});
    kunde.ReviewMeldenAsync(7, review);
    // The empty braces send a default-built report; for these two calls just the target is
    // compared.
    kunde.ZweigreviewMeldenAsync(7, {});
    kunde.BefundeMeldenAsync(7, {});
    const auto anfragen = dienst.Anfragen();
    ASSERT_EQ(anfragen.size(), 3u);
    EXPECT_EQ(anfragen[0].Ziel, "/api/bauauftraege/7/review");
    EXPECT_EQ(anfragen[0].Inhalt, modell::ModellJson::Schreibe(review));
    EXPECT_EQ(anfragen[0].Kopfzeilen.Wert("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(anfragen[1].Ziel, "/api/bauauftraege/7/zweigreview");
    EXPECT_EQ(anfragen[2].Ziel, "/api/bauauftraege/7/befunde");

    EXPECT_EQ(Abgewiesen([&] { kunde.ReviewMeldenAsync(7, review); }), 400);
    dienst.Antworte("POST", "/api/bauauftraege/*", Antwort::Leer(500));
    EXPECT_EQ(Abgewiesen([&] { kunde.ZweigreviewMeldenAsync(7, {}); }), 500);
    EXPECT_EQ(Abgewiesen([&] { kunde.BefundeMeldenAsync(7, {}); }), 500);
    dienst.Antworte("POST", "/api/bauauftraege/*", Antwort::Verbindungsabbruch());
    // Without an answer there is no status to compare, so the test asks for the exception type
    // alone.
    EXPECT_THROW(kunde.ReviewMeldenAsync(7, review), plattform::HttpFehler);
    // Running into the time limit raises AbbruchFehler, not HttpFehler, so a caller that catches
    // just the latter would miss it.
    dienst.Antworte("POST", "/api/bauauftraege/*", Antwort::Leer(204).MitVerzoegerung(1s));
    EXPECT_THROW(kunde.BefundeMeldenAsync(7, {}), plattform::AbbruchFehler);
}

TEST_F(DienstKundeReviewsTest, DecompositionReport) {
    struct Fall {
        Antwort antwort;
        std::optional<std::vector<std::string>> kennungen;
        std::optional<std::string> fehler;
    };
    // Exactly one of the two result fields is set: the identifiers on success, the error text on
    // refusal. A success without a list, "null" or a null property, counts as accepted with no
    // identifiers. On refusal the status comes first and a JSON string loses its quotes, so 422
    // with "Titel fehlt" in quotes reads 422: Titel fehlt.
    const std::vector<Fall> faelle = {
        {Antwort::Json(R"({"kennungen":["A.1","A.2"]})"), std::vector<std::string>{"A.1", "A.2"}, std::nullopt},
        {Antwort::Json("null"), std::vector<std::string>{}, std::nullopt},
        {Antwort::Json(R"({"kennungen":null})"), std::vector<std::string>{}, std::nullopt},
        {Antwort::Json(R"("Titel fehlt")", 422), std::nullopt, "422: Titel fehlt"},
        // Neither trimmed nor cut, unlike the store's text.
        {Antwort::Text(" zu viele \n", 400), std::nullopt, "400:  zu viele \n"},
    };
    const modell::ZerlegErgebnis ergebnis{
        .Tickets = modell::ListeVon<modell::ZerlegVorschlag>({{.Nr = 1, .Titel = "Leser"}})};
    for (const auto& fall : faelle) {
        dienst.Antworte("POST", "/api/bauauftraege/3/zerlegt", fall.antwort);
        const auto antwort = kunde.ZerlegtMeldenAsync(3, ergebnis);
        EXPECT_EQ(antwort.Kennungen, fall.kennungen) << fall.antwort.Inhalt;
        EXPECT_EQ(antwort.Fehler, fall.fehler) << fall.antwort.Inhalt;
    }
    EXPECT_EQ(dienst.Anfragen().at(0).Inhalt, modell::ModellJson::Schreibe(ergebnis));
    // Under a success status, broken JSON raises and does not become an empty list, which would
    // look like an accepted report without tickets.
    dienst.Antworte("POST", "/api/bauauftraege/3/zerlegt", Antwort::Json(R"({"kennungen":)"));
    EXPECT_THROW(kunde.ZerlegtMeldenAsync(3, ergebnis), plattform::JsonFehler);
    dienst.Antworte("POST", "/api/bauauftraege/3/zerlegt", Antwort::Verbindungsabbruch());
    EXPECT_THROW(kunde.ZerlegtMeldenAsync(3, ergebnis), plattform::HttpFehler);
}

TEST_F(DienstKundeReviewsTest, MainLock) {
    struct Fall {
        Antwort antwort;
        std::optional<std::string> halter;
    };
    // None means the lock was granted; a text names who holds it. A 409 with the short name K
    // becomes "Chat K". If the name is null or missing, or the body is empty or no JSON at all, a
    // general wording takes its place, so a held lock is never mistaken for a free one.
    const std::vector<Fall> faelle = {
        {Antwort::Leer(200), std::nullopt},
        {Antwort::Json(R"({"kurz":"K"})", 409), "Chat K"},
        {Antwort::Json(R"({"kurz":null})", 409), "ein anderer Chat"},
        {Antwort::Json(R"({"lang":"x"})", 409), "ein anderer Chat"},
        {Antwort::Leer(409), "ein anderer Chat"},
        {Antwort::Text("gesperrt", 409), "ein anderer Chat"},
    };
    for (const auto& fall : faelle) {
        dienst.Antworte("POST", "/api/merge/sperren", fall.antwort);
        EXPECT_EQ(kunde.MainSperrenAsync("o/r", "Sitzung 1"), fall.halter) << fall.antwort.Inhalt;
    }
    const auto anfrage = dienst.Anfragen().at(0);
    EXPECT_EQ(anfrage.Inhalt, R"({"projekt":"o/r","sitzung":"Sitzung 1"})");
    EXPECT_EQ(anfrage.Kopfzeilen.Wert("Content-Type").value_or("").find("application/json"), 0u);

    // Valid JSON of the wrong shape is treated more strictly than plain text: a list, or a number
    // as the name, raises JsonFehler even though the status is 409 as above.
    for (const char* falsch : {"[]", R"({"kurz":5})"}) {
        dienst.Antworte("POST", "/api/merge/sperren", Antwort::Json(falsch, 409));
        EXPECT_THROW(kunde.MainSperrenAsync("o/r", "s"), plattform::JsonFehler) << falsch;
    }
    // Any status besides success and 409 says nothing about the holder; a 500 therefore raises and
    // is not reported as "locked".
    dienst.Antworte("POST", "/api/merge/sperren", Antwort::Leer(500));
    EXPECT_EQ(Abgewiesen([&] { kunde.MainSperrenAsync("o/r", "s"); }), 500);
    dienst.Antworte("POST", "/api/merge/sperren", Antwort::Verbindungsabbruch());
    EXPECT_THROW(kunde.MainSperrenAsync("o/r", "s"), plattform::HttpFehler);

    // Releasing absorbs a refusal by status, here 404, but not a timeout, as the last check of
    // this test shows.
    dienst.Antworte("POST", "/api/merge/freigeben", Antwort::Leer(404));
    EXPECT_NO_THROW(kunde.MainFreigebenAsync("o/r", "Sitzung 1"));
    // Filtering by method and path skips the many lock requests recorded before, so index 0 is the
    // first release.
    EXPECT_EQ(dienst.Anfragen("POST", "/api/merge/freigeben").at(0).Inhalt,
              R"({"projekt":"o/r","sitzung":"Sitzung 1"})");
    dienst.Antworte("POST", "/api/merge/freigeben", Antwort::Leer(204).MitVerzoegerung(1s));
    EXPECT_THROW(kunde.MainFreigebenAsync("o/r", "s"), plattform::AbbruchFehler);
}

TEST_F(DienstKundeReviewsTest, ReleaseSteps) {
    const modell::VersionsSchritt schritt{.Projekt = "o/r", .Produkt = "app", .Sitzung = "s", .Commit = "abc"};
    // The kind arrives as the name of the enum value and is read back into VersionsArt.
    dienst.Antworte("POST", "/api/versionen/ausliefern", Antwort::Json(R"({"art":"Ausliefern","text":"los"})"));
    const auto los = kunde.VersionAusliefernAsync(schritt);
    ASSERT_TRUE(los);
    EXPECT_EQ(los->Art, modell::VersionsArt::Ausliefern);
    EXPECT_EQ(los->Text, "los");
    EXPECT_EQ(dienst.Anfragen().at(0).Inhalt, modell::ModellJson::Schreibe(schritt));

    // A refusal by status is an answer of its own: kind Abgelehnt, with status and body as the
    // text.
    dienst.Antworte("POST", "/api/versionen/ausliefern", Antwort::Text("B", 403));
    EXPECT_EQ(kunde.VersionAusliefernAsync(schritt),
              (modell::VersionsAntwort{.Art = modell::VersionsArt::Abgelehnt, .Text = "403: B"}));
    // No usable answer at all gives none: "null", broken JSON, a lost connection and a timeout. A
    // caller has to keep this apart from Abgelehnt, where the service did decide.
    for (auto antwort : {Antwort::Json("null"), Antwort::Json(R"({"art":)"), Antwort::Verbindungsabbruch(),
                         Antwort::Json("{}").MitVerzoegerung(1s)}) {
        dienst.Antworte("POST", "/api/versionen/ausliefern", antwort);
        EXPECT_EQ(kunde.VersionAusliefernAsync(schritt), std::nullopt) << antwort.Inhalt;
    }

    dienst.Antworte("POST", "/api/versionen/anmelden", Antwort::Json(R"({"art":"Bauen","nummer":"1.4.0"})"));
    const modell::VersionsAnmeldung anmeldung{.Projekt = "o/r", .Produkt = "app", .Sitzung = "s", .Commit = "abc"};
    // value() throws if the client gave none, so a failed call ends the test here instead of
    // comparing an empty answer.
    EXPECT_EQ(kunde.VersionAnmeldenAsync(anmeldung).value().Nummer, "1.4.0");
    EXPECT_EQ(dienst.Anfragen("POST", "/api/versionen/anmelden").at(0).Inhalt,
              modell::ModellJson::Schreibe(anmeldung));
    // With an empty body the status, colon and space remain, so the text is never empty.
    dienst.Antworte("POST", "/api/versionen/erstellt", Antwort::Text("", 409));
    EXPECT_EQ(kunde.VersionErstelltAsync(schritt).value().Text, "409: ");
}

TEST_F(DienstKundeReviewsTest, RoadmapAndChangesAreSentAndForgotten) {
    // One wildcard covers both routes, and its 500 must not show in either call.
    dienst.Antworte("POST", "/api/*", Antwort::Leer(500));
    kunde.RoadmapEinlesenAsync("o/r", "Web & App", "# Roadmap\n- [ ] „Leser“\n");
    const modell::Aenderungsmeldung aenderungen{.Commit = "abc"};
    kunde.AenderungenMeldenAsync("o/r", aenderungen);
    const auto anfragen = dienst.Anfragen();
    ASSERT_EQ(anfragen.size(), 2u);
    // Project and area are escaped as query values: without %26 the "&" in "Web & App" would start
    // a new parameter and cut the area short. The client adds automatisch=true by itself.
    EXPECT_EQ(anfragen[0].Ziel, "/api/roadmap/einlesen?projekt=o%2Fr&bereich=Web%20%26%20App&automatisch=true");
    // The markdown goes out byte for byte, with its line breaks and non-ASCII quotation marks.
    EXPECT_EQ(anfragen[0].Inhalt, "# Roadmap\n- [ ] „Leser“\n");
    // find(...) == 0 asks for the beginning alone, so a charset after the media type is allowed.
    EXPECT_EQ(anfragen[0].Kopfzeilen.Wert("Content-Type").value_or("").find("text/markdown"), 0u);
    EXPECT_EQ(anfragen[1].Ziel, "/api/sicherheit/aenderungen?projekt=o%2Fr");
    EXPECT_EQ(anfragen[1].Inhalt, modell::ModellJson::Schreibe(aenderungen));

    dienst.Antworte("POST", "/api/*", Antwort::Verbindungsabbruch());
    EXPECT_NO_THROW(kunde.RoadmapEinlesenAsync("o/r", "b", "x"));
    EXPECT_NO_THROW(kunde.AenderungenMeldenAsync("o/r", aenderungen));
}

}  // namespace
}  // namespace orvane::kunde
