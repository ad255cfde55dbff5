/*
 * Calls the tools that send, request and list secrets by name, and checks the answer, the requests
 * the fake service recorded and the files in the settings folder. One temporary folder plays the
 * settings folder of this computer, pc1, and holds its key file and trust list. Sending passes
 * several gates in turn: size, published key, confirmed fingerprint and own key file. The first
 * test opens them one after another, so its steps build on each other and cannot be reordered.
 */
#include "mcp/werkzeuge/GeheimnisWerkzeuge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kunde/EigeneSchluessel.h"
#include "modell/ModellJson.h"
#include "modell/austausch/Geheimnisschutz.h"
#include "plattform/Text.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/mcp/Werkzeugruf.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using attrappen::TempOrdner;
using Antwort = DienstAttrappe::Antwort;
using plattform::JsonWert;
namespace fs = std::filesystem;

class Geheimnisse : public ::testing::Test {
protected:
    Geheimnisse() {
        einstellungen.Dienst = dienst.Adresse();
        einstellungen.Schluessel = "k";
        einstellungen.Rechner = "pc1";
    }

    // Each call builds a new tool object, so whatever one call leaves for the next has to lie in
    // the settings folder or in the fake service's answers.
    std::string Rufe(std::string_view name, const JsonWert& argumente) {
        const GeheimnisWerkzeuge w(kunde, einstellungen, temp.Pfad());
        return testruf::Rufe(w, name, argumente);
    }

    // A later call replaces the list given before; that is how a test lets a computer's key appear
    // or change.
    void Veroeffentliche(const std::vector<modell::RechnerSchluessel>& schluessel) {
        dienst.Antworte("GET", "/api/rechnerschluessel", Antwort::Json(modell::ModellJson::Schreibe(schluessel)));
    }

    TempOrdner temp;
    DienstAttrappe dienst;
    kunde::HelferEinstellungen einstellungen;
    std::shared_ptr<kunde::DienstKundeMcp> kunde = std::make_shared<kunde::DienstKundeMcp>(dienst.Adresse(), "k");
    // The private half is dropped at once, so the tests can check that something was sent but not
    // open it.
    const modell::RechnerSchluessel pc2 = kunde::EigeneSchluessel::Erzeuge().Oeffentlich("pc2");
};

TEST_F(Geheimnisse, SendenPrueftGroesseSchluesselUndVertrauen) {
    const auto gross = temp / "gross.bin";
    // The limit is 10 * 1024 * 1024 = 10,485,760 bytes, and this file is one byte above it.
    // Resizing an empty file spares writing the content.
    fs::resize_file(temp.Schreibe("gross.bin", ""), 10'485'761);
    EXPECT_EQ(Rufe("geheimnis_senden", {{"rechner", "pc2"}, {"datei", gross.string()}}), "Datei grösser als 10 MB.");
    // The size is checked before the service is asked for anything.
    EXPECT_EQ(dienst.Anzahl(), 0u);
    // One byte less is exactly the limit, so from here on the size no longer stops a call.
    fs::resize_file(gross, 10'485'760);

    // A refused key list is the refusal, never "no keys reported".
    dienst.Antworte("GET", "/api/rechnerschluessel", Antwort::Leer(403));
    EXPECT_TRUE(Rufe("geheimnis_senden", {{"rechner", "pc2"}, {"datei", gross.string()}})
                    .starts_with("Der Steuerhof-Dienst hat abgelehnt (403: "));
    Veroeffentliche({});
    EXPECT_EQ(Rufe("geheimnis_senden", {{"rechner", "pc2"}, {"datei", gross.string()}}),
              "pc2 hat keine Rechnerschlüssel gemeldet (Helfer dort neu?).");

    // A key seen first is pinned but nothing is sealed for it, not even for the inbox.
    Veroeffentliche({pc2});
    const auto fingerabdruck = modell::Geheimnisschutz::Fingerabdruck(pc2);
    for (const char* ziel : {"eingang", "signatur"}) {
        EXPECT_EQ(Rufe("geheimnis_senden", {{"rechner", "pc2"}, {"datei", gross.string()}, {"ziel", ziel}}),
                  "pc2 ist hier nicht bestätigt (Fingerabdruck " + fingerabdruck + "); erst geheimnis_vertrauen.");
    }
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/geheimnisse").empty());
    // The refused calls wrote this entry themselves. Seeing the key again for the second
    // destination did not confirm it.
    EXPECT_EQ(TempOrdner::Lies(temp / "vertraut.json"),
              R"({"pc2":{"fingerabdruck":")" + fingerabdruck + R"(","bestaetigt":false}})");

    // Confirmed, but this computer has no key file yet.
    EXPECT_EQ(Rufe("geheimnis_vertrauen", {{"rechner", "pc2"}, {"fingerabdruck", fingerabdruck}}),
              "pc2 bestätigt (" + fingerabdruck + ").");
    EXPECT_EQ(Rufe("geheimnis_senden", {{"rechner", "pc2"}, {"datei", gross.string()}}),
              "Noch keine Rechnerschlüssel: der Helfer legt sie beim Start an (Helfer ab Fassung 2.4).");

    // Exactly 10 MB go; a 404 names the right of the secrets.
    temp.Schreibe("rechnerschluessel.pem", kunde::EigeneSchluessel::Erzeuge().AlsText());
    dienst.Antworte("POST", "/api/geheimnisse", Antwort::Leer(404));
    // "Ja" with a capital does not count as a yes here: the request below carries
    // ueberschreiben=false.
    EXPECT_EQ(Rufe("geheimnis_senden", {{"rechner", "pc2"}, {"datei", gross.string()}, {"ueberschreiben", "Ja"}}),
              "Nicht gesendet: Kein Recht „Geheimnisse“ (in /verwaltung je Schlüssel vergeben).");
    const auto gesendet = dienst.Anfragen("POST", "/api/geheimnisse");
    ASSERT_EQ(gesendet.size(), 1u);
    // The size reported is that of the plain file, not of the sealed content.
    EXPECT_EQ(gesendet[0].Parameter("groesse"), "10485760");
    EXPECT_EQ(gesendet[0].Parameter("ueberschreiben"), "false");

    // The other computer got a new key pair: refused with the change warning.
    const auto neu = kunde::EigeneSchluessel::Erzeuge().Oeffentlich("pc2");
    Veroeffentliche({neu});
    // Confirmation belongs to the fingerprint and not to the name. The new key is therefore
    // refused although pc2 was confirmed, and the answer quotes the remembered fingerprint.
    EXPECT_TRUE(Rufe("geheimnis_senden", {{"rechner", "pc2"}, {"datei", gross.string()}})
                    .starts_with("Der Schlüssel von pc2 hat sich geändert (gemerkt " + fingerabdruck));
}

// The computer's own secrets never travel, not even to a confirmed computer.
TEST_F(Geheimnisse, DieEigenenGeheimnisseGehenNieHinaus) {
    temp.Schreibe("rechnerschluessel.pem", kunde::EigeneSchluessel::Erzeuge().AlsText());
    temp.Schreibe("steuerhof.json", R"({"schluessel":"KANARIE-k"})");
    // The list is written as already confirmed, so a missing confirmation cannot be what stops the
    // files below.
    temp.Schreibe("vertraut.json", R"({"pc2":{"fingerabdruck":")" + modell::Geheimnisschutz::Fingerabdruck(pc2) +
                                       R"(","bestaetigt":true}})");
    // An ordinary file with the same ending as the key file: neither ".pem" nor a place below the
    // settings folder may be enough for a refusal. Writing it also creates the folder the link
    // needs.
    temp.Schreibe("anders/zert.pem", "gewoehnlich");
    // The link has a harmless name in another folder, so comparing names is not enough; the check
    // has to reach the file behind it.
    fs::create_symlink(temp / "rechnerschluessel.pem", temp / "anders" / "kopie.pem");
    Veroeffentliche({pc2});
    // The service would accept everything, so an empty list of requests proves that the refusal
    // happens on this computer.
    dienst.Antworte("POST", "/api/geheimnisse", Antwort::Leer(200));
    for (const auto& datei : {temp / "rechnerschluessel.pem", temp / "steuerhof.json", temp / "vertraut.json",
                              temp / "anders" / "kopie.pem"}) {
        EXPECT_EQ(Rufe("geheimnis_senden", {{"rechner", "pc2"}, {"datei", datei.string()}}),
                  datei.string() +
                      " ist eines der eigenen Geheimnisse des Steuerhofs auf diesem Rechner (Einstellungen mit dem "
                      "Schlüssel zum Dienst, Rechnerschlüssel, Vertrauensliste); sie verlassen ihn nie, jeder Rechner "
                      "hat seine eigenen.");
    }
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/geheimnisse").empty());
    // The counter-check: the same call with the ordinary file goes through, so the refusals above
    // came from the files and not from the setup.
    EXPECT_TRUE(Rufe("geheimnis_senden", {{"rechner", "pc2"}, {"datei", (temp / "anders" / "zert.pem").string()}})
                    .starts_with("Gesendet ("));
    EXPECT_EQ(dienst.Anfragen("POST", "/api/geheimnisse").size(), 1u);
}

TEST_F(Geheimnisse, StandOhneEigeneSchluesselUndGekuerzt) {
    std::vector<modell::RechnerSchluessel> alle;
    // Signieren differs for each computer, so no two of the ten share the same key pair.
    for (int i = 0; i < 10; ++i) alle.push_back(modell::RechnerSchluessel{.Rechner = "r" + std::to_string(i), .Verschluesseln = "A", .Signieren = std::to_string(i)});
    // This computer is in the published list too, though it has no key file in its own settings
    // folder; the first line of the answer goes by the folder.
    alle.push_back(modell::RechnerSchluessel{.Rechner = "pc1", .Verschluesseln = "A", .Signieren = "B"});
    Veroeffentliche(alle);
    std::string liste = "[";
    // Seven entries but six ids, since 6 % 6 = 0 gives the last one the id of the first. Times run
    // from 1 to 7 January.
    for (int i = 0; i < 7; ++i) {
        liste += std::string(i ? "," : "") + R"({"id":"id)" + std::to_string(i % 6) +
                 R"(0123456789","von":"pc1","an":"r1","ziel":"eingang","name":"n","zeit":"2026-01-0)" +
                 std::to_string(i + 1) + R"(T10:00:00Z","zustand":"Wartet","sha256":"0123456789abcdef0123"})";
    }
    dienst.Antworte("GET", "/api/geheimnisse", Antwort::Json(liste + "]"));
    const auto antwort = Rufe("geheimnis_stand", JsonWert::object());
    const auto zeilen = plattform::Text::Teile(antwort, '\n');
    // Index 0 is this computer, the others start at 1 and the transfers at 11. That leaves four
    // lines for six distinct transfers, so the list is cut.
    ASSERT_EQ(zeilen.size(), 15u) << antwort;
    EXPECT_EQ(zeilen[0], "pc1: noch keine Rechnerschlüssel (der Helfer legt sie beim Start an).");
    EXPECT_TRUE(zeilen[1].starts_with("r0: ") && zeilen[1].ends_with(" – neu")) << zeilen[1];
    // The latest of the six distinct transfers first.
    EXPECT_EQ(zeilen[11], "id501234 pc1→r1 n → eingang: Wartet, SHA-256 0123456789abcdef…");
    // Looking at the state marks keys as new but pins none, unlike sending, which writes the trust
    // list.
    EXPECT_FALSE(fs::exists(temp / "vertraut.json"));

    dienst.Antworte("GET", "/api/geheimnisse/*", Antwort::Leer(404));
    // The id is quoted as it was given, blanks included.
    EXPECT_EQ(Rufe("geheimnis_stand", {{"id", " x1 "}}), "Übertragung  x1  unbekannt.");
}

TEST_F(Geheimnisse, AnfordernPrueftDasZielHier) {
    // A source of blanks counts as missing.
    EXPECT_EQ(Rufe("geheimnis_anfordern", {{"rechner", "pc2"}, {"quelle", " "}, {"name", "a"}}),
              "rechner, quelle und name angeben.");
    // Place names are compared with case, so "Eingang" is not "eingang". The single request
    // counted below shows that this refusal stayed local.
    EXPECT_TRUE(Rufe("geheimnis_anfordern", {{"rechner", "pc2"}, {"quelle", "signatur"}, {"name", "a.pem"}, {"ziel", "Eingang"}})
                    .starts_with("Ziel hier: Unbekannter Ort Eingang (bekannt: eingang, steuerhof-signatur, signatur"));
    dienst.Antworte("POST", "/api/geheimnisse/anforderung", Antwort::Leer(200));
    // With no destination given the secret goes to "eingang", and the blanks around the source are
    // trimmed.
    const auto antwort = Rufe("geheimnis_anfordern",
                              {{"rechner", "pc2"}, {"quelle", " signatur "}, {"name", "a.pem"}, {"ueberschreiben", "ja"}});
    const auto anfragen = dienst.Anfragen("POST", "/api/geheimnisse/anforderung");
    ASSERT_EQ(anfragen.size(), 1u) << antwort;
    const auto gesendet = JsonWert::parse(anfragen[0].Inhalt);
    const auto id = gesendet["id"].get<std::string>();
    // The id is made on this side, so the answer can name it for later questions about the state.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(antwort, "Angefordert (" + id + "): signatur/a.pem von pc2 nach eingang. Stand mit geheimnis_stand id=" +
                           id + ".");
    // Sender and receiver follow the path of the secret, not of the request: pc2 holds it and pc1,
    // which asks, receives it.
    EXPECT_EQ(gesendet["von"], "pc2");
    EXPECT_EQ(gesendet["an"], "pc1");
    EXPECT_EQ(gesendet["ueberschreiben"], true);
    EXPECT_EQ(gesendet["zustand"], "Angefordert");
}

}  // namespace
}  // namespace orvane::mcp
