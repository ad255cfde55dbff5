/*
 * Covers the part of DienstKunde that publishes computer keys, lists secret transfers and reports
 * their outcome. Key reports and both list reads hide failures from the caller, while the outcome
 * report returns none on success and a readable text otherwise. Each test scripts the fake service
 * first and then compares the recorded targets and bodies with what was passed in.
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

class DienstKundeGeheimnisseTest : public ::testing::Test {
protected:
    // The client takes its address from this member, so the order of the two matters.
    DienstAttrappe dienst;
    DienstKunde kunde{dienst.Adresse(), "k", 150ms};
};

TEST_F(DienstKundeGeheimnisseTest, KeysArePublishedAndRead) {
    // First a refusal, later a broken connection: publishing the keys must survive both, and the
    // refused request is still recorded for the checks.
    dienst.Antworte("PUT", "/api/rechnerschluessel/*", Antwort::Leer(500));
    const modell::RechnerSchluessel eigene{.Rechner = "pc 1", .Verschluesseln = "QUJD", .Signieren = "REVG"};
    EXPECT_NO_THROW(kunde.RechnerSchluesselMeldenAsync(eigene));
    const auto anfrage = dienst.Anfragen().at(0);
    EXPECT_EQ(anfrage.Ziel, "/api/rechnerschluessel/pc%201");
    EXPECT_EQ(anfrage.Inhalt, modell::ModellJson::Schreibe(eigene));
    dienst.Antworte("PUT", "/api/rechnerschluessel/*", Antwort::Verbindungsabbruch());
    EXPECT_NO_THROW(kunde.RechnerSchluesselMeldenAsync(eigene));

    dienst.Antworte("GET", "/api/rechnerschluessel", Antwort::Json(R"([{"rechner":"pc2","signieren":"QQ=="}])"));
    const auto alle = kunde.RechnerSchluesselAsync();
    ASSERT_EQ(alle.size(), 1u);
    EXPECT_EQ(alle[0].Signieren, "QQ==");
    // Replaces the good list; after a dropped connection the result is empty, not an exception or
    // the earlier keys.
    dienst.Antworte("GET", "/api/rechnerschluessel", Antwort::Verbindungsabbruch());
    EXPECT_TRUE(kunde.RechnerSchluesselAsync().empty());
}

TEST_F(DienstKundeGeheimnisseTest, TransfersListedAddresseeFirst) {
    dienst.Antworte("GET", "/api/geheimnisse", Antwort::Json(R"([{"id":"ab","zustand":"Wartet","rueckfrage":true}])"));
    const auto liste = kunde.GeheimnisseAsync(std::nullopt, std::nullopt);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].Zustand, modell::GeheimnisZustand::Wartet);
    EXPECT_TRUE(liste[0].Rueckfrage);
    kunde.GeheimnisseAsync(std::nullopt, "b");
    kunde.GeheimnisseAsync("a", "b");
    kunde.GeheimnisseAsync("pc 1", std::nullopt);
    const auto anfragen = dienst.Anfragen();
    ASSERT_EQ(anfragen.size(), 4u);
    EXPECT_EQ(anfragen[0].Ziel, "/api/geheimnisse");
    EXPECT_EQ(anfragen[1].Ziel, "/api/geheimnisse?von=b");
    // The addressee goes before the sender. A missing filter leaves out its key entirely, as the
    // neighbouring targets show.
    EXPECT_EQ(anfragen[2].Ziel, "/api/geheimnisse?an=a&von=b");
    EXPECT_EQ(anfragen[3].Ziel, "/api/geheimnisse?an=pc%201");
    for (auto antwort : {Antwort::Json("[]", 403), Antwort::Json("{}"), Antwort::Verbindungsabbruch()}) {
        dienst.Antworte("GET", "/api/geheimnisse", antwort);
        EXPECT_TRUE(kunde.GeheimnisseAsync("a", std::nullopt).empty()) << antwort.Inhalt;
    }
}

TEST_F(DienstKundeGeheimnisseTest, OutcomeReportNamesTheSecretRight) {
    const modell::GeheimnisMeldung meldung{.Zustand = modell::GeheimnisZustand::Abgeholt, .Sha256 = "ab12"};
    // One answer per call in this order: success, missing right, server error, and a success that
    // misses the 150 ms deadline.
    dienst.AntworteNacheinander("POST", "/api/geheimnisse/*",
                                {Antwort::Leer(204), Antwort::Text("egal", 404), Antwort::Text("B", 500),
                                 Antwort::Leer(204).MitVerzoegerung(1s)});
    EXPECT_EQ(kunde.MeldenAsync("g 1", meldung), std::nullopt);
    const auto anfrage = dienst.Anfragen().at(0);
    EXPECT_EQ(anfrage.Ziel, "/api/geheimnisse/g%201/meldung");
    EXPECT_EQ(anfrage.Inhalt, modell::ModellJson::Schreibe(meldung));
    // On 404 the service's own text "egal" is dropped in favour of the missing right.
    EXPECT_EQ(kunde.MeldenAsync("g 1", meldung), "Kein Recht „Geheimnisse“ (in /verwaltung je Schlüssel vergeben).");
    EXPECT_EQ(kunde.MeldenAsync("g 1", meldung), "500: B");
    // Fails for none as well as for an empty text; the wording after a missed deadline is left
    // open.
    EXPECT_FALSE(kunde.MeldenAsync("g 1", meldung).value_or("").empty());

    // An id of dots stays below api/geheimnisse.
    dienst.Vergiss();
    // The result is ignored because the four scripted answers are used up and only the target
    // matters here.
    kunde.MeldenAsync("..", meldung);
    // Under load the short deadline may pass before the stand-in has read the request.
    ASSERT_TRUE(dienst.WarteAuf(1, 10s));
    // Sent plainly, the two dots could be resolved as a parent step, turning
    // /api/geheimnisse/../meldung into /api/meldung.
    EXPECT_EQ(dienst.Anfragen().at(0).Ziel, "/api/geheimnisse/%2E%2E/meldung");
}

}  // namespace
}  // namespace orvane::kunde
