/*
 * Runs the client that applies for admission, asks about an invitation and collects the outcome
 * against a fake HTTP service. A fixture test registers canned answers for a method and path,
 * calls the client, and checks the returned value and often the request the fake recorded.
 * StellenAsync and EinladungAsync hand back a pair of value and message, while AbholenAsync has no
 * place for a message: it gives an empty optional or throws. The last test needs no service and
 * checks how the address is taken from the command line.
 */
#include "einrichtung/Aufnahmekunde.h"

#include <gtest/gtest.h>

#include "einrichtung/Pruefung.h"
#include "modell/ModellJson.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/DienstAttrappe.h"

namespace orvane::einrichtung {
namespace {

using namespace std::chrono_literals;
using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using modell::AufnahmeEingang;
using modell::AufnahmeQuittung;

class AufnahmekundeTest : public ::testing::Test {
protected:
    DienstAttrappe dienst;
    Aufnahmekunde kunde;
    // Built from dienst, so dienst has to stay declared above it. The surplus slashes are
    // deliberate: requests are expected at "/pre/aufnahme", so the client must strip them before
    // it appends its own path.
    std::string adresse = dienst.Adresse() + "pre///";
    // The lists are empty but not null, which is why the body checked below holds [] for them; the
    // invitation is left unset and goes out as null.
    AufnahmeEingang eingang{.Rechner = "pc1", .System = "linux", .Person = "ulbo",
                            .Werkzeuge = modell::ListeVon<modell::WerkzeugBefund>({}),
                            .Kis = modell::ListeVon<modell::KiAngebot>({})};
};

TEST_F(AufnahmekundeTest, AntragGehtGenauEinmalUnterDenPfadUndLiefertDieQuittung) {
    dienst.Antworte("POST", "/pre/aufnahme", Antwort::Json(R"({"id":"a1","abholung":"t","code":"W4H"})"));
    const auto [quittung, meldung] = kunde.StellenAsync(adresse, eingang);
    EXPECT_EQ(quittung, (AufnahmeQuittung{.Id = "a1", .Abholung = "t", .Code = "W4H"}));
    EXPECT_EQ(meldung, std::nullopt);
    const auto anfragen = dienst.Anfragen();
    // Exactly one recorded request rules out a silent retry, which would file the application
    // twice. The ASSERT also guards the index access that follows.
    ASSERT_EQ(anfragen.size(), 1u);
    EXPECT_EQ(anfragen[0].Ziel, "/pre/aufnahme");
    EXPECT_FALSE(anfragen[0].Kopfzeilen.Hat("Authorization"));
    // rfind with position 0 is a prefix test, so a charset may follow the media type.
    EXPECT_EQ(anfragen[0].Kopfzeilen.Wert("Content-Type")->rfind("application/json", 0), 0u);
    // The fragment ends with the closing brace, so it also fixes the field order and that
    // einladung comes last.
    EXPECT_NE(anfragen[0].Inhalt.find(R"("person":"ulbo","werkzeuge":[],"kis":[],"einladung":null})"),
              std::string::npos)
        << anfragen[0].Inhalt;
}

TEST_F(AufnahmekundeTest, AntragsantwortenOhneQuittungNennenIhrenGrund) {
    struct Fall {
        Antwort antwort;
        std::optional<std::string> meldung;
    };
    // A 404 has its own text. Other error statuses show the body, freed from JSON quoting or a
    // stray quote, and fall back to the number when nothing is left: "\"\"" with 409 gives "Der
    // Steuerhof antwortet mit 409.". A success that is not JSON counts as a wrong service, whereas
    // a JSON null yields neither receipt nor message.
    for (const Fall& fall : std::vector<Fall>{
             {Antwort::Leer(404), "Dieser Steuerhof kennt die Aufnahme noch nicht (Dienst zu alt)."},
             {Antwort::Json(R"("Name fehlt")", 400), "Name fehlt"},
             // The service escapes umlauts in its JSON strings.
             {Antwort::Json(R"("Schl\u00fcssel fehlt")", 400), "Schlüssel fehlt"},
             {Antwort::Text("\"halb", 400), "halb"},
             {Antwort::Text("\"\"", 409), "Der Steuerhof antwortet mit 409."},
             {Antwort::Leer(500), "Der Steuerhof antwortet mit 500."},
             {Antwort::Text("Gesperrt.", 403), "Gesperrt."},
             {Antwort::Text("<html></html>"), std::string(Pruefung::KeinSteuerhof)},
             {Antwort::Leer(200), std::string(Pruefung::KeinSteuerhof)},
             {Antwort::Json("null"), std::nullopt},
         }) {
        SCOPED_TRACE(fall.antwort.Inhalt + " " + std::to_string(fall.antwort.Status));
        dienst.Antworte("POST", "/pre/aufnahme", fall.antwort);
        // Compares the whole pair, so a row also fails if a receipt turns up beside the right
        // message.
        EXPECT_EQ(kunde.StellenAsync(adresse, eingang), (Aufnahmekunde::Mit<AufnahmeQuittung>{std::nullopt, fall.meldung}));
    }
}

TEST_F(AufnahmekundeTest, VerweigerteAdresseUndSchweigenKommenAlsMeldung) {
    EXPECT_EQ(kunde.StellenAsync("ftp://h", eingang).second, std::string(Pruefung::NurHttps));
    EXPECT_EQ(kunde.EinladungAsync("", "c").second, std::string(Pruefung::AdresseFehlt));
    // A refused address gives the same empty result here as a 404 does, because this method cannot
    // return a message.
    EXPECT_EQ(kunde.AbholenAsync("http://example.org", AufnahmeQuittung{.Id = "a"}), std::nullopt);
    // Proves that all three addresses were refused before anything was sent.
    EXPECT_EQ(dienst.Anzahl(), 0u);

    // The star lets one slow answer serve both POST paths. It comes after 5 s against a limit of
    // 300 ms, so both calls run into the timeout.
    dienst.Antworte("POST", "*", Antwort::Json("{}").MitVerzoegerung(5s));
    // Set on a client that already exists, so the limit has to be read for the call and not fixed
    // at construction.
    kunde.Zeitlimit = 300ms;
    for (const auto& meldung : {kunde.StellenAsync(adresse, eingang).second, kunde.EinladungAsync(adresse, "c").second}) {
        ASSERT_TRUE(meldung);
        EXPECT_EQ(meldung->rfind("Steuerhof nicht erreichbar: Zeitüberschreitung", 0), 0u) << *meldung;
    }
}

TEST_F(AufnahmekundeTest, EinladungsfrageSchicktDenCodeUndLiestDieAntwort) {
    // The answers are used up in order, one per request, so the four EinladungAsync calls below
    // must keep this sequence.
    dienst.AntworteNacheinander(
        "POST", "/pre/einladung/info",
        {Antwort::Json(R"({"person":"Eva","rechner":null,"ablauf":"2027-01-01T10:00:00+01:00",
                          "projekte":[{"projekt":"o/r","recht":1}],"pakete":["p"]})"),
         Antwort::Leer(429), Antwort::Leer(404), Antwort::Json(R"("egal")", 400)});
    const auto [info, keine] = kunde.EinladungAsync(adresse, " Code ");
    ASSERT_TRUE(info) << keine.value_or("");
    EXPECT_EQ(info->Person, "Eva");
    EXPECT_EQ(info->Rechner, std::nullopt);
    // The service may send the right as a number: 1 is read as Lesen.
    EXPECT_EQ((*info->Projekte)[0].Recht, modell::Recht::Lesen);
    // The blanks around the code must survive; only the address is tidied.
    EXPECT_EQ(dienst.Anfragen()[0].Inhalt, R"({"code":" Code ","rid":null})");

    EXPECT_EQ(kunde.EinladungAsync(adresse, "c").second, "Zu viele Versuche – in einer Minute wieder.");
    EXPECT_EQ(kunde.EinladungAsync(adresse, "c").second, "Diese Einladung gilt nicht mehr – bitte eine neue anfordern.");
    // Unlike StellenAsync, this call ignores the body of a 400: "egal" does not appear in the
    // message.
    EXPECT_EQ(kunde.EinladungAsync(adresse, "c").second, "Der Steuerhof antwortet mit 400.");
}

TEST_F(AufnahmekundeTest, AbholungKodiertDieKennungAlsEinSegmentUndZeigtDasZeichen) {
    dienst.AntworteNacheinander("GET", "/pre/aufnahme/*",
                                {Antwort::Json(R"({"stand":"Freigegeben","schluessel":"k","grund":null,"projekte":["o/r"]})"),
                                 Antwort::Leer(404), Antwort::Leer(500)});
    // Slash, blank and hash would each change the path if sent raw: the slash would add a segment
    // and the hash would start a fragment. Encoded, "a/b c#" becomes "a%2Fb%20c%23".
    const AufnahmeQuittung quittung{.Id = "a/b c#", .Abholung = "tok", .Code = "C"};
    const auto abholung = kunde.AbholenAsync(adresse, quittung);
    ASSERT_TRUE(abholung);
    EXPECT_EQ(abholung->Stand, modell::AufnahmeStand::Freigegeben);
    EXPECT_EQ(abholung->Schluessel, "k");
    const auto anfrage = dienst.Anfragen()[0];
    EXPECT_EQ(anfrage.Ziel, "/pre/aufnahme/a%2Fb%20c%23");
    EXPECT_EQ(anfrage.Kopfzeilen.Wert("X-Steuerhof-Abholung"), "tok");

    EXPECT_EQ(kunde.AbholenAsync(adresse, quittung), std::nullopt);
    // Caught by hand because the status inside the exception matters too: 404 means an empty
    // result, but 500 has to reach the caller.
    try {
        kunde.AbholenAsync(adresse, quittung);
        FAIL() << "500 ohne Fehler";
    } catch (const plattform::HttpFehler& fehler) {
        EXPECT_EQ(fehler.Status(), 500);
    }
}

TEST(AufnahmekundeStart, NurDieErsteOptionMitFolgendemArgumentZaehlt) {
    using Argumente = std::vector<std::string>;
    struct Fall {
        Argumente argumente;
        std::optional<std::string> adresse;
    };
    // The first option wins even when a second follows, a trailing slash is dropped, and a refused
    // address counts as none. An option in last place has no argument, and the spelling is
    // case-sensitive.
    for (const Fall& fall : std::vector<Fall>{
             {{"prog", "--steuerhof", "https://h/"}, "https://h"},
             {{"prog", "--steuerhof", "https://a", "--steuerhof", "https://b"}, "https://a"},
             {{"prog", "--steuerhof", "http://example.org"}, std::nullopt},
             {{"prog", "x", "--steuerhof"}, std::nullopt},
             {{"prog", "--Steuerhof", "https://h"}, std::nullopt},
             {{"--steuerhof"}, std::nullopt},
         }) {
        EXPECT_EQ(Aufnahmekunde::StartAdresse(fall.argumente), fall.adresse) << fall.argumente.back();
    }
}

}  // namespace
}  // namespace orvane::einrichtung
