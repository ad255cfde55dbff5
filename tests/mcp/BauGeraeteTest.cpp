/*
 * Checks the tools that show and change what is installed on the computers: the tool status, the
 * orders to install, activate or remove, and the version catalogue. Each test scripts the answers
 * of a fake HTTP service, calls a tool by name and compares the full text, or the request the
 * service recorded. Answers must be scripted before the call that needs them, and counts of
 * recorded requests show that a rejected input sent nothing.
 */
#include <gtest/gtest.h>

#include "mcp/werkzeuge/BauWerkzeuge.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/mcp/Werkzeugruf.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using plattform::JsonWert;

// No repository is set up, as these tests work through the service alone. The member order
// matters: kunde takes the address of dienst, and werkzeuge takes kunde.
class Geraete : public ::testing::Test {
protected:
    std::string Rufe(std::string_view name, const JsonWert& argumente) {
        return testruf::Rufe(werkzeuge, name, argumente);
    }

    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKundeMcp> kunde = std::make_shared<kunde::DienstKundeMcp>(dienst.Adresse(), "k");
    BauWerkzeuge werkzeuge{kunde,
                           ChatOrt{.Projekt = [](std::stop_token) { return std::optional<std::string>("o/r"); },
                                   .Sitzung = [](std::stop_token) { return std::optional<std::string>("s1"); },
                                   .Rechner = "pc1",
                                   .Ordner = "/nirgends"}};
};

TEST_F(Geraete, ListeHatNeunzehnWerkzeugeInReihenfolge) {
    // The positions are pinned along with the count, so inserting a tool anywhere but at the end
    // shifts the indexes checked here.
    const auto alle = werkzeuge.Alle();
    ASSERT_EQ(alle.size(), 19u);
    EXPECT_EQ(alle[9].Name, "ki_vorrang");
    EXPECT_EQ(alle[10].Name, "werkzeuge_stand");
    EXPECT_EQ(alle[16].Name, "werkzeugquelle_setzen");
    EXPECT_EQ(alle[17].Name, "pruefung_beheben");
    EXPECT_EQ(alle[18].Name, "bau_abbrechen");
}

// The gaps are deliberate: 20.1.0 has no flags, python has no list of versions and an unusual
// zustand, and mac sends no werkzeuge at all. The reader of these reports has to cope with each
// missing key.
constexpr std::string_view Meldungen = R"([
 {"rechner":"pc1","modus":"benutzer","automatisch":true,
  "werkzeuge":[{"name":"node","zustand":0,"fassungen":[{"fassung":"22.12.0","steuerhof":true,"aktiv":true},
                                                     {"fassung":"20.1.0"}],"bedarf":["22"]},
               {"name":"Arduino-CLI","zustand":1,"fassungen":[],"meldung":"fehlt"},
               {"name":"python","zustand":9}],
  "pruefungen":[{"name":"git","anzeige":"Git","gut":true,"text":"ok"},
                {"name":"docker-laeuft","anzeige":"Docker","gut":false,"text":"aus","behebbar":true}]},
 {"rechner":"mac","modus":"admin",
  "pruefungen":[{"name":"a","anzeige":"A","gut":true,"text":""},{"name":"b","anzeige":"B","gut":true,"text":""}]}
])";

TEST_F(Geraete, WerkzeugeStandZeigtFassungenBedarfUndPruefungen) {
    dienst.Antworte("GET", "/api/werkzeuge", Antwort::Json(std::string(Meldungen)));
    // The star goes with "steuerhof" and "(aktiv)" with "aktiv"; 20.1.0 has neither and shows
    // bare. Good checks are merely counted, so pc1 has 1/2 and one line for Docker, while mac has
    // 2/2 and no line. The zustand 9 of python falls back to a dash.
    EXPECT_EQ(Rufe("werkzeuge_stand", JsonWert::object()),
              "pc1 (benutzer, von selbst):\n"
              "  node ok: 22.12.0* (aktiv), 20.1.0 (verlangt 22)\n"
              "  Arduino-CLI FEHLT: nicht installiert – fehlt\n"
              "  python –: nicht installiert\n"
              "  Prüfungen: 1/2 gut:\n"
              "  FEHLT Docker (docker-laeuft, behebbar): aus\n"
              "mac (admin):\n"
              "  Prüfungen: 2/2 gut");
    // A tool filter ignores case and leaves the computer check out.
    EXPECT_EQ(Rufe("werkzeuge_stand", {{"werkzeug", " arduino "}}),
              "pc1 (benutzer, von selbst):\n  Arduino-CLI FEHLT: nicht installiert – fehlt\nmac (admin):");
    // A named computer without a report gets its own sentence, different from the one for an empty
    // list below.
    EXPECT_EQ(Rufe("werkzeuge_stand", {{"rechner", "win"}}), "win hat keine Werkzeuge gemeldet.");
    dienst.Antworte("GET", "/api/werkzeuge", Antwort::Json("[]"));
    EXPECT_EQ(Rufe("werkzeuge_stand", JsonWert::object()), "Kein Rechner hat Werkzeuge gemeldet.");
    // A refused read is a refusal, not an empty list.
    dienst.Antworte("GET", "/api/werkzeuge", Antwort::Text("nein", 403));
    EXPECT_NE(Rufe("werkzeuge_stand", JsonWert::object()).find("abgelehnt"), std::string::npos);
}

TEST_F(Geraete, WerkzeugAuftragPrueftEingabeUndAngebot) {
    // win accepts installing and nothing else, which is what makes the activation further down
    // fail.
    dienst.Antworte("GET", "/api/angebote",
                    Antwort::Json(R"([{"rechner":"win","vorschriften":["werkzeug-installieren"]}])"));
    dienst.Antworte("POST", "/api/bauauftraege", Antwort::Json(R"({"nr":41})"));
    // The tool name is trimmed, then joined with the version by one blank into the single field
    // eingabe: " node " and "neueste" become "node neueste".
    EXPECT_EQ(Rufe("werkzeug_installieren", {{"rechner", "win"}, {"werkzeug", " node "}, {"fassung", "neueste"}}),
              "Auftrag 41 an win angelegt (werkzeug-installieren node neueste). Stand mit bau_stand 41.");
    const auto gesendet = JsonWert::parse(dienst.Anfragen("POST", "/api/bauauftraege").at(0).Inhalt);
    EXPECT_EQ(gesendet["vorschrift"], "werkzeug-installieren");
    EXPECT_EQ(gesendet["eingabe"], "node neueste");
    EXPECT_EQ(gesendet["anRechner"], "win");
    EXPECT_EQ(gesendet["vonRechner"], "pc1");

    // The input is valid here, so the refusal comes from the offer list, before an order is
    // posted.
    EXPECT_EQ(Rufe("werkzeug_aktivieren", {{"rechner", "win"}, {"werkzeug", "node"}, {"fassung", "22.12.0"}}),
              "win nimmt keine Werkzeugaufträge an (in seiner steuerhof.json fehlt \"werkzeuge\").");
    // win does not offer removal either, yet the answer is about the input: the form of tool and
    // version is checked before the offers. The empty part in "1..2" makes the version invalid.
    EXPECT_EQ(Rufe("werkzeug_entfernen", {{"rechner", "win"}, {"werkzeug", "node"}, {"fassung", "1..2"}}),
              "Ungültiges Werkzeug oder ungültige Fassung (z. B. node 22, dotnet-sdk 10.0.100 oder neueste).");
    // Still the one order from the installation; neither refusal reached the service.
    EXPECT_EQ(dienst.Anfragen("POST", "/api/bauauftraege").size(), 1u);

    // A refused offer list is a refusal, not a computer without tool orders.
    dienst.Antworte("GET", "/api/angebote", Antwort::Text("nein", 403));
    EXPECT_NE(Rufe("werkzeug_installieren", {{"rechner", "win"}, {"werkzeug", "node"}, {"fassung", "22"}})
                  .find("abgelehnt"),
              std::string::npos);
    dienst.Antworte("GET", "/api/angebote",
                    Antwort::Json(R"([{"rechner":"win","vorschriften":["werkzeug-installieren"]}])"));
    // The offer fits this time, so the 409 comes from creating the order, and the service's own
    // text follows the status.
    dienst.Antworte("POST", "/api/bauauftraege", Antwort::Text("voll", 409));
    EXPECT_EQ(Rufe("werkzeug_installieren", {{"rechner", "win"}, {"werkzeug", "node"}, {"fassung", "22"}}),
              "Nicht angelegt: 409: voll");
}

TEST_F(Geraete, WerkzeugquellenZeigtKatalog) {
    // The two finds cover both outcomes: one with version and checksum, one with an error and no
    // version. The first time carries an offset of two hours, so 05:06+02:00 must show as 03:06
    // UTC, while the second is already UTC and stays 05:06.
    dienst.Antworte("GET", "/api/geraete/quellen", Antwort::Json(R"([
      {"angebot":{"name":"arduino-cli","anzeige":"Arduino CLI","gruppe":"Mikrocontroller","paket":"arduino",
                  "herkunft":"vorgabe","quellen":[{"plattform":"alle","erkennung":"github",
                  "adresse":"https://x.test/r","muster":"a_{fassung}.zip"}]},
       "funde":[{"plattform":"linux-x64","fassung":"1.2.0","zeit":"2026-03-04T05:06:00+02:00",
                 "pruefsumme":"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"},
                {"plattform":"win-x64","zeit":"2026-03-04T05:06:00Z","fehler":"404"}]}])"));
    // The checksum is cut to its first 16 digits, and a find without a version shows a dash
    // followed by its error.
    EXPECT_EQ(Rufe("werkzeugquellen", {{"werkzeug", " arduino-cli "}}),
              "arduino-cli – Arduino CLI [Mikrocontroller] weg (nur erkennen) paket arduino · vorgabe\n"
              "  alle: github https://x.test/r muster a_{fassung}.zip\n"
              "  gefunden linux-x64: 1.2.0 (2026-03-04 03:06 UTC) sha 0123456789abcdef…\n"
              "  gefunden win-x64: – (2026-03-04 05:06 UTC) FEHLER 404");
    // The filter is trimmed and sent to the service as name; the comparison also fixes the order
    // of the two parameters.
    const auto anfrage = dienst.Anfragen("GET", "/api/geraete/quellen").at(0);
    EXPECT_EQ(anfrage.Abfrageparameter,
              (std::vector<std::pair<std::string, std::string>>{{"projekt", "o/r"}, {"name", "arduino-cli"}}));

    dienst.Antworte("GET", "/api/geraete/quellen", Antwort::Json("[]"));
    // The same empty list reads differently with and without a filter: an unknown tool in the
    // first case, an empty catalogue in the second.
    EXPECT_EQ(Rufe("werkzeugquellen", {{"werkzeug", "x"}}), "x steht nicht im Katalog.");
    EXPECT_EQ(Rufe("werkzeugquellen", JsonWert::object()), "Der Katalog ist leer.");
    // A 404 can mean an older service or a missing right, and the tool cannot tell them apart, so
    // the text names both.
    dienst.Antworte("GET", "/api/geraete/quellen", Antwort::Leer(404));
    EXPECT_EQ(Rufe("werkzeugquellen", JsonWert::object()),
              "Der Dienst kennt den Versionskatalog nicht (Steuerhof ab 2.3.0.119) oder gibt kein Recht.");
}

TEST_F(Geraete, WerkzeugquelleSetzenSendetQuelleOderAngebot) {
    dienst.Antworte("POST", "/api/geraete/quelle", Antwort::Leer(200));
    // Parses the body of the i-th request the service recorded. Calls that are rejected locally
    // record nothing and do not move the index, so the three accepted calls below are 0, 1 and 2.
    const auto gesendet = [&](std::size_t i) {
        return JsonWert::parse(dienst.Anfragen("POST", "/api/geraete/quelle").at(i).Inhalt);
    };
    // The value of entfernen is trimmed and compared without regard to case, so " JA " counts as
    // ja.
    EXPECT_EQ(Rufe("werkzeugquelle_setzen", {{"werkzeug", "node"}, {"plattform", "win-x64"}, {"entfernen", " JA "}}),
              "node: gesetzt. Der Dienst prüft den Server bei seinem nächsten Lauf (höchstens einmal am Tag je "
              "Server); Stand mit werkzeugquellen.");
    auto body = gesendet(0);
    EXPECT_EQ(body["quelle"]["plattform"], "win-x64");
    EXPECT_EQ(body["quelleEntfernen"], true);
    // A removal still carries a complete quelle, with a filler address under .invalid, a top-level
    // domain reserved so that it never resolves.
    EXPECT_NE(body["quelle"]["adresse"].get<std::string>().find(".invalid"), std::string::npos);

    // Without entfernen both erkennung and adresse are required; this call posts nothing, which is
    // why the next body has index 1.
    EXPECT_EQ(Rufe("werkzeugquelle_setzen", {{"werkzeug", "node"}, {"plattform", "win-x64"}}),
              "erkennung und adresse fehlen (oder entfernen=ja).");

    // No plattform is given, so "alle" is used, and the blank muster counts as not given.
    Rufe("werkzeugquelle_setzen", {{"werkzeug", "node"}, {"erkennung", "npm"}, {"adresse", "https://a.test"},
                                   {"muster", " "}});
    body = gesendet(1);
    EXPECT_EQ(body["quelle"]["plattform"], "alle");
    // Passes both when the key is absent and when it is null, since either form means no pattern.
    EXPECT_FALSE(body["quelle"].contains("muster") && !body["quelle"]["muster"].is_null());

    Rufe("werkzeugquelle_setzen",
         {{"werkzeug", "neu"}, {"angebot", R"({"name":"neu","anzeige":"Neu","gruppe":"Eigene"})"}});
    body = gesendet(2);
    // An offer without quellen is completed with an empty list before it is sent. Indexing a
    // non-const JSON object with a missing key yields null, so the check on quelle below accepts
    // an absent key too.
    EXPECT_EQ(body["angebot"]["quellen"], JsonWert::array());
    EXPECT_TRUE(body["quelle"].is_null());

    // "null" is valid JSON but holds no offer, whereas "{kaputt" does not parse. The parser's own
    // message follows in the second case, so rfind at position 0 compares just the beginning.
    EXPECT_EQ(Rufe("werkzeugquelle_setzen", {{"werkzeug", "x"}, {"angebot", "null"}}), "angebot fehlt.");
    EXPECT_EQ(Rufe("werkzeugquelle_setzen", {{"werkzeug", "x"}, {"angebot", "{kaputt"}}).rfind(
                  "angebot ist kein gültiges JSON: ", 0),
              0u);
    EXPECT_EQ(dienst.Anfragen("POST", "/api/geraete/quelle").size(), 3u);

    // On this path a 404 is reported as the missing right to roll out, not as an unknown address.
    dienst.Antworte("POST", "/api/geraete/quelle", Antwort::Leer(404));
    EXPECT_EQ(Rufe("werkzeugquelle_setzen", {{"werkzeug", "node"}, {"erkennung", "npm"}, {"adresse", "https://a"}}),
              "Nicht gesetzt: Kein Recht „ausrollen“ (in /verwaltung je Schlüssel vergeben).");
}

}  // namespace
}  // namespace orvane::mcp
