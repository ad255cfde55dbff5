#include "helfer/Freigabeseite.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <regex>
#include <string>

#include "helfer/HelferApp.h"
#include "plattform/Http.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/FremdeAnfrage.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Vermittlung.h"
#include "tests/helfer/TestUhr.h"

namespace orvane::helfer {
namespace {

using namespace std::chrono_literals;
using attrappen::DienstAttrappe;
using attrappen::TempOrdner;
using attrappen::Vermittlung;
using plattform::HttpAnfrage;
using plattform::HttpKopfzeilen;
using modell::GeheimnisZustand;

// A helper with a secret courier on the relay, pc-b having published keys and asked pc-a for a
// file that needs the operator's answer.
class FreigabeseiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        einstellungen.Rechner = "pc-a";
        einstellungen.Dienst = dienst.Adresse();
        einstellungen.Schluessel = "k";
        einstellungen.GeheimnisOrte = std::make_shared<const std::map<std::string, std::string>>(
            std::map<std::string, std::string>{{"ort", (ordner / "ort").string()}});
        ordner.Schreibe("ort/k.pem", "k");
        auto paar = std::make_shared<const kunde::EigeneSchluessel>(kunde::EigeneSchluessel::Erzeuge());
        relay.SchluesselDazu(kunde::EigeneSchluessel::Erzeuge().Oeffentlich("pc-b"));
        auto kunde = std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 5000ms);
        bote = std::make_shared<Geheimnisbote>(kunde, kunde, einstellungen, ordner.Pfad(), paar,
                                               std::make_shared<kunde::Vertrauen>(ordner.Pfad()), uhr, std::nullopt,
                                               [](std::string_view) {});
        app = HelferApp::Baue(einstellungen, kunde, {.Port = 0, .Periode = 1h, .Geheimnisse = bote});
        app->Starte();
        port = std::to_string(app->Port());
        plattform::HttpOptionen optionen;
        optionen.Zeitlimit = 5000ms;
        lokal = std::make_unique<plattform::Http>("http://127.0.0.1:" + port, optionen);
    }
    std::string Frage(std::string name = "k.pem") {
        auto id = relay.Anfordern(modell::Geheimnis{
            .Von = "pc-a", .An = "pc-b", .Ziel = "eingang", .Name = name, .Quelle = "ort", .Rueckfrage = true});
        bote->RundeAsync();
        return id;
    }
    plattform::HttpAntwort Hole(HttpKopfzeilen kopf = {}) {
        HttpAnfrage anfrage;
        anfrage.Pfad = "freigabe";
        anfrage.Kopfzeilen = std::move(kopf);
        return lokal->Sende(anfrage);
    }
    plattform::HttpAntwort Poste(const std::string& inhalt, HttpKopfzeilen kopf = {},
                                 std::string typ = "application/x-www-form-urlencoded") {
        HttpAnfrage anfrage;
        anfrage.Methode = "POST";
        anfrage.Pfad = "freigabe";
        anfrage.Inhalt = inhalt;
        anfrage.Inhaltstyp = std::move(typ);
        anfrage.Kopfzeilen = std::move(kopf);
        return lokal->Sende(anfrage);
    }
    std::string Zeichen() {
        const auto seite = Hole().Inhalt;
        std::smatch treffer;
        EXPECT_TRUE(std::regex_search(seite, treffer, std::regex("name=\"zeichen\" value=\"([0-9a-f]{32})\"")));
        return treffer[1];
    }

    DienstAttrappe dienst;
    Vermittlung relay{dienst};
    TempOrdner ordner;
    TestUhr uhr;
    kunde::HelferEinstellungen einstellungen;
    std::shared_ptr<Geheimnisbote> bote;
    std::unique_ptr<HelferApp> app;
    std::string port;
    std::unique_ptr<plattform::Http> lokal;
};

TEST_F(FreigabeseiteTest, OnlyThisComputersOwnPagesSeeIt) {
    char name[256] = {};
    ASSERT_EQ(::gethostname(name, sizeof name - 1), 0);
    struct Fall {
        HttpKopfzeilen Kopf;
        int Status;
    };
    for (const auto& fall : {Fall{{}, 200}, Fall{{{"Host", "localhost:" + port}, {"Origin", "http://localhost:" + port}}, 200},
                             Fall{{{"Host", std::string(name) + ":" + port}}, 404},
                             Fall{{{"Origin", "http://evil.example"}}, 404}}) {
        const auto antwort = Hole(fall.Kopf);
        EXPECT_EQ(antwort.Status, fall.Status);
        EXPECT_EQ(antwort.Kopfzeilen.Wert("Cache-Control"), "no-store");
        if (fall.Status == 404) {
            EXPECT_TRUE(antwort.Inhalt.empty());
        }
    }
    const auto seite = Hole();
    EXPECT_EQ(seite.Kopfzeilen.Wert("Content-Type"), "text/html; charset=utf-8");
    EXPECT_TRUE(seite.Inhalt.ends_with("abgelehnt.</p><p>Keine offenen Rückfragen.</p></body></html>"));
    const auto id = Frage();
    EXPECT_EQ(Poste("id=" + id + "&zeichen=" + Zeichen() + "&antwort=ja", {{"Origin", "http://evil.example"}}).Status,
              404);
    // A GET with the fields in its address never decides.
    EXPECT_EQ(Hole({}).Status, 200);
    EXPECT_EQ(lokal->Sende(HttpAnfrage{.Methode = "GET", .Pfad = "freigabe?id=" + id + "&antwort=ja", .Inhalt = {},
                                       .Inhaltstyp = {}, .Kopfzeilen = {}, .Bereich = {}, .HoechsteAntwort = {}})
                  .Status,
              200);
    EXPECT_TRUE(bote->Entscheide(id, false));
    EXPECT_EQ(Poste("{}", {}, "application/json").Status, 404);
}

TEST_F(FreigabeseiteTest, DecisionsNeedThePagesTokenAndTheFirstStands) {
    const auto id = Frage("<b>.pem");
    const auto seite = Hole().Inhalt;
    EXPECT_NE(seite.find("<code>ort/&lt;b&gt;.pem</code> nach <code>eingang</code>"), std::string::npos);
    EXPECT_EQ(seite.find("<b>.pem"), std::string::npos);
    EXPECT_NE(seite.find("<input type=\"hidden\" name=\"id\" value=\"" + id + "\">"), std::string::npos);

    const auto alt = Poste("id=" + id + "&zeichen=0123456789abcdef0123456789abcdef&antwort=ja");
    EXPECT_EQ(alt.Status, 400);
    EXPECT_EQ(alt.Inhalt, "\"Seite neu laden.\"");

    const auto zeichen = Zeichen();
    const auto nein = Poste("id=" + id + "&zeichen=" + zeichen);
    EXPECT_EQ(nein.Status, 302);
    EXPECT_EQ(nein.Kopfzeilen.Wert("Location"), "/freigabe");
    EXPECT_EQ(Poste("id=" + id + "&zeichen=" + zeichen + "&antwort=ja").Status, 302);
    bote->RundeAsync();
    EXPECT_EQ(relay.Geheimnis(id)->Grund, "Auf pc-a nicht freigegeben (Nein oder keine Antwort).");

    // "ja" approves: delivered although pc-b's pin is not confirmed.
    const auto ja = Frage();
    EXPECT_EQ(Poste("id=" + ja + "&zeichen=" + Zeichen() + "&antwort=ja").Status, 302);
    bote->RundeAsync();
    EXPECT_EQ(relay.Geheimnis(ja)->Zustand, GeheimnisZustand::Wartet);
}

// Another account of the computer can neither read the page (and its token) nor answer it; the
// secret stays with this computer until the operator approves.
TEST_F(FreigabeseiteTest, AnotherAccountCanNeitherSeeNorAnswerIt) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    const auto id = Frage();
    const auto adresse = "http://127.0.0.1:" + port + "/freigabe";
    EXPECT_EQ(attrappen::FremdeAnfrage(adresse), "Nur für Programme dieses Kontos. 403");
    const auto zeichen = Zeichen();
    for (const auto* antwort : {"ja", "nein"})
        EXPECT_EQ(attrappen::FremdeAnfrage(adresse, "id=" + id + "&zeichen=" + zeichen + "&antwort=" + antwort,
                                           "application/x-www-form-urlencoded"),
                  "Nur für Programme dieses Kontos. 403");
    bote->RundeAsync();
    EXPECT_EQ(relay.Geheimnis(id)->Zustand, GeheimnisZustand::Angefordert);
    EXPECT_EQ(bote->Offen().size(), 1u);

    // The operator's answer still counts: it is the first one.
    EXPECT_EQ(Poste("id=" + id + "&zeichen=" + zeichen + "&antwort=ja").Status, 302);
    bote->RundeAsync();
    EXPECT_EQ(relay.Geheimnis(id)->Zustand, GeheimnisZustand::Wartet);
}

TEST(Freigabeseite, NeedsACourier) {
    plattform::HttpDienst dienst;
    EXPECT_THROW(Freigabeseite::Abbilden(dienst, nullptr, [] { return std::uint16_t{1}; }), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::helfer
