/*
 * Exercises DienstKundeMcp, the client behind the tools, against a fake service and once against
 * an address without one. The calls fall into groups that differ in how failure comes back:
 * commands return an error text or none, order calls return a number or an error, some reads
 * return none, and others throw with the HTTP status. The tests fix that choice call by call,
 * together with the encoding of queries and bodies. Most of them script an answer, call the client
 * and then inspect the last recorded request.
 */
#include "kunde/DienstKundeMcp.h"

#include <gtest/gtest.h>

#include <functional>

#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::kunde {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using plattform::JsonWert;

class DienstKundeMcpTest : public ::testing::Test {
protected:
    // Has to be declared before kunde, whose initialiser reads the address.
    DienstAttrappe dienst;
    // No answer in these tests is delayed, so the deadline is generous and only guards against
    // hanging.
    DienstKundeMcp kunde{dienst.Adresse(), "k", std::chrono::milliseconds(2000)};

    // The body as JSON with the members in the order sent.
    std::string LetzterInhalt() { return plattform::Json::Lies(Letzte().Inhalt).dump(); }

    // Gives an empty request when nothing was recorded, so that a missing call shows up as a
    // failed comparison; back() on an empty vector would be undefined behaviour.
    DienstAttrappe::Anfrage Letzte() {
        const auto anfragen = dienst.Anfragen();
        return anfragen.empty() ? DienstAttrappe::Anfrage{} : anfragen.back();
    }
};

TEST_F(DienstKundeMcpTest, AbfragewerteWerdenAlsDatenKodiert) {
    // A JSON null in place of the list is read as an empty list.
    dienst.Antworte("GET", "/api/bauauftraege", Antwort::Json("null"));
    EXPECT_TRUE(kunde.ProjektBauauftraegeAsync("o/Mein Projekt ä").empty());
    // The umlaut is sent as its two UTF-8 bytes, %C3%A4, and the slash as %2F.
    EXPECT_EQ(Letzte().Abfrage, "projekt=o%2FMein%20Projekt%20%C3%A4");
    EXPECT_EQ(Letzte().Kopfzeilen.Wert("Authorization"), "Bearer k");

    dienst.Antworte("GET", "/api/geheimnisse/*", Antwort::Json("null"));
    EXPECT_FALSE(kunde.GeheimnisAsync("a b"));
    EXPECT_EQ(Letzte().Ziel, "/api/geheimnisse/a%20b");

    modell::Geheimnis geheimnis{.Id = "ab12", .Von = "pc 1", .An = "mac", .Ziel = "eingang", .Name = "k.pem"};
    dienst.Antworte("POST", "/api/geheimnisse", Antwort::Leer(204));
    // Zero and 255 are included to show that the packet is not treated as text.
    const std::vector<std::uint8_t> paket{0, 1, 2, 255};
    EXPECT_EQ(kunde.SendenAsync(geheimnis, paket), std::nullopt);
    // groesse comes from the record, which leaves it at 0 here, and not from the four bytes of the
    // packet.
    EXPECT_EQ(Letzte().Abfrage, "id=ab12&von=pc%201&an=mac&ziel=eingang&name=k.pem&groesse=0&ueberschreiben=false");
    // The explicit length is needed because the literal begins with a zero byte and would
    // otherwise give an empty string.
    EXPECT_EQ(Letzte().Inhalt, std::string("\0\1\2\xFF", 4));
    // The raw packet goes out without a content type, unlike the JSON bodies.
    EXPECT_EQ(Letzte().Kopfzeilen.Wert("Content-Type"), std::nullopt);
}

TEST_F(DienstKundeMcpTest, AuftraegeUndIhreAntworten) {
    // Five calls below use these up in order, so adding or moving a call shifts the answers of all
    // later ones.
    dienst.AntworteNacheinander("POST", "/api/bauauftraege",
                                {Antwort::Json(R"({"nr":17})"), Antwort::Json("{}"), Antwort::Text("belegt", 409),
                                 Antwort::Json("kein json"), Antwort::Json(R"({"nr":"17"})")});
    const auto erster = kunde.AuftragMitEingabeAsync("o/r", "mac", "bauen", R"({"a":1})", "pc1", std::nullopt);
    EXPECT_EQ(erster.Nr, 17);
    EXPECT_EQ(erster.Fehler, std::nullopt);
    // The input is JSON itself but travels as a string, hence the escaped quotes. The unset stand
    // is sent as an empty string, the unset ordner as null.
    EXPECT_EQ(LetzterInhalt(),
              R"({"projekt":"o/r","anRechner":"mac","vorschrift":"bauen","stand":"","vonRechner":"pc1","eingabe":"{\"a\":1}","ordner":null})");
    // Only the media type is checked; a charset after it is allowed.
    EXPECT_NE(Letzte().Kopfzeilen.Wert("Content-Type").value_or("").find("application/json"), std::string::npos);

    // An accepted order whose answer lacks a number yields neither number nor error, so a caller
    // cannot take a missing error as proof of a number.
    const auto leer = kunde.BauauftragAnlegenAsync("o/r", "mac", "bauen", "abc", "pc1", std::nullopt, "sub");
    EXPECT_EQ(leer.Nr, std::nullopt);
    EXPECT_EQ(leer.Fehler, std::nullopt);
    // Without a bundle the order goes out as JSON, and this body has no eingabe key at all.
    EXPECT_EQ(LetzterInhalt(),
              R"({"projekt":"o/r","anRechner":"mac","vorschrift":"bauen","stand":"abc","vonRechner":"pc1","ordner":"sub"})");

    const auto abgelehnt = kunde.AuftragMitEingabeAsync("o/r", "mac", "bauen", std::nullopt, "pc1", std::nullopt);
    EXPECT_EQ(abgelehnt.Nr, std::nullopt);
    EXPECT_EQ(abgelehnt.Fehler, "409: belegt");

    // An answer that is not JSON at all becomes an error text in the result.
    const auto kaputt = kunde.AuftragMitEingabeAsync("o/r", "mac", "bauen", std::nullopt, "pc1", std::nullopt);
    EXPECT_EQ(kaputt.Nr, std::nullopt);
    EXPECT_TRUE(kaputt.Fehler.has_value());

    // Readable JSON with the wrong type is treated differently: the number given as the string
    // "17" throws.
    EXPECT_THROW(kunde.AuftragMitEingabeAsync("o/r", "mac", "bauen", std::nullopt, "pc1", std::nullopt),
                 plattform::UngueltigeDaten);
}

TEST_F(DienstKundeMcpTest, BuendelGehenRohOderAlsBase64) {
    // The zero byte at the end would be lost if the bundle were handled as a C string.
    const std::vector<std::uint8_t> buendel{'B', 'N', 0};
    dienst.Antworte("POST", "/api/bauauftraege/buendel", Antwort::Json(R"({"nr":5})"));
    // With a bundle the same call uses another path: the bytes alone form the body and the order's
    // data moves into the query. The unset ordner has no key there.
    EXPECT_EQ(kunde.BauauftragAnlegenAsync("o/r", "mac", "bauen", "abc", "pc 1", std::span(buendel), std::nullopt).Nr, 5);
    EXPECT_EQ(Letzte().Abfrage, "projekt=o%2Fr&anRechner=mac&vorschrift=bauen&stand=abc&vonRechner=pc%201");
    EXPECT_EQ(Letzte().Inhalt, std::string("BN\0", 3));

    dienst.Antworte("POST", "/api/bauauftraege/ki", Antwort::Json(R"({"nr":6})"));
    // The vorschrift is formed by putting "ki-" before the third argument. The missing bundle is
    // an explicit null.
    EXPECT_EQ(kunde.KiAuftragAnlegenAsync("o/r", "mac", "codex", "tu es", "abc", "pc1", std::nullopt, "x").Nr, 6);
    EXPECT_EQ(LetzterInhalt(),
              R"({"projekt":"o/r","anRechner":"mac","vorschrift":"ki-codex","stand":"abc","vonRechner":"pc1","eingabe":"tu es","buendel":null,"ordner":"x"})");
    EXPECT_EQ(kunde.KiAuftragAnlegenAsync("o/r", "mac", "codex", "tu es", "abc", "pc1", std::span(buendel), "x").Nr, 6);
    // Here the bundle sits inside JSON and must be text: the bytes 42 4E 00 give "Qk4A" in Base64,
    // three bytes to four characters without padding.
    EXPECT_EQ(plattform::Json::Lies(Letzte().Inhalt)["buendel"], "Qk4A");
}

TEST_F(DienstKundeMcpTest, BefehleGebenFehlertexte) {
    dienst.Antworte("POST", "/api/bauauftraege/*", Antwort::Text("unbekannt", 404));
    // For this command a 404 is reported like other errors, with status and text, and does not
    // speak of a missing right.
    EXPECT_EQ(kunde.BauauftragAbbrechenAsync(12), "404: unbekannt");
    EXPECT_EQ(Letzte().Pfad, "/api/bauauftraege/12/abbrechen");
    // The command has no data, yet an empty JSON object is sent.
    EXPECT_EQ(Letzte().Inhalt, "{}");

    dienst.Antworte("POST", "/api/fassung/ziel", Antwort::Text("x", 404));
    // On this path 404 stands for a missing right, and the text "x" from the service is dropped.
    // Other codes, such as the 400 below, keep the form of status and text.
    EXPECT_EQ(kunde.FassungsZielSetzenAsync("mac", std::nullopt), "Kein Recht „ausrollen“ (in /verwaltung je Schlüssel vergeben).");
    // No version is sent as an explicit null rather than by leaving the key out.
    EXPECT_EQ(LetzterInhalt(), R"({"rechner":"mac","fassung":null})");
    dienst.Antworte("POST", "/api/fassung/ziel", Antwort::Text("zu alt", 400));
    EXPECT_EQ(kunde.FassungsZielSetzenAsync("mac", "1.2.3.4"), "400: zu alt");

    // Success is judged by the status; the empty body is no error.
    dienst.Antworte("POST", "/api/geheimnisse/anforderung", Antwort::Leer(200));
    EXPECT_EQ(kunde.AnfordernAsync(modell::Geheimnis{.Id = "i", .Von = "a", .An = "b"}), std::nullopt);
    EXPECT_EQ(plattform::Json::Lies(Letzte().Inhalt)["von"], "a");
}

// The secret operations name their own right, as the helper's secret reports do.
TEST_F(DienstKundeMcpTest, GeheimnisseNennenIhrRecht) {
    const std::string keinRecht = "Kein Recht „Geheimnisse“ (in /verwaltung je Schlüssel vergeben).";
    // Ties the literal to the base client's function, so the two wordings cannot drift apart
    // unnoticed.
    EXPECT_EQ(keinRecht, DienstKunde::GeheimnisFehlertext(404, ""));
    dienst.Antworte("POST", "/api/geheimnisse/anforderung", Antwort::Text("x", 404));
    EXPECT_EQ(kunde.AnfordernAsync(modell::Geheimnis{.Id = "i"}), keinRecht);
    dienst.Antworte("POST", "/api/geheimnisse", Antwort::Text("x", 404));
    EXPECT_EQ(kunde.SendenAsync(modell::Geheimnis{.Id = "i"}, {}), keinRecht);
    // Only 404 is translated into the right; a full store comes through with its own status and
    // text.
    dienst.Antworte("POST", "/api/geheimnisse", Antwort::Text("voll", 507));
    EXPECT_EQ(kunde.SendenAsync(modell::Geheimnis{.Id = "i"}, {}), "507: voll");

    dienst.Antworte("GET", "/api/geheimnisse/*", Antwort::Json("null"));
    EXPECT_FALSE(kunde.GeheimnisAsync(".."));
    // Encoded dots keep the id a path segment of its own instead of a step up to /api.
    EXPECT_EQ(Letzte().Ziel, "/api/geheimnisse/%2E%2E");
}

TEST_F(DienstKundeMcpTest, FassungHochladen) {
    attrappen::TempOrdner ordner;
    dienst.Antworte("POST", "/api/fassungen", Antwort::Leer(201));
    const auto paket = ordner.Schreibe("setup.tar.gz", "PAKET");
    EXPECT_EQ(kunde.FassungHochladenAsync("1.2.3.4", "linux-x64", paket, "ABCdef", "sig/+="), std::nullopt);
    // The checksum keeps its mixed case. In the signature the plus sign must be encoded, since a
    // plain one in a query is often read as a space.
    EXPECT_EQ(Letzte().Abfrage, "fassung=1.2.3.4&rid=linux-x64&sha256=ABCdef&signatur=sig%2F%2B%3D");
    EXPECT_EQ(Letzte().Inhalt, "PAKET");

    // Clears the recording, so that the count of 0 at the end proves that no request was made for
    // the missing file.
    dienst.Vergiss();
    const auto fehlt = kunde.FassungHochladenAsync("1.2.3.4", "linux-x64", ordner / "fehlt", "a", "s");
    ASSERT_TRUE(fehlt);
    // The error text has to contain the name of the file that could not be read.
    EXPECT_NE(fehlt->find("fehlt"), std::string::npos) << *fehlt;
    EXPECT_EQ(dienst.Anzahl(), 0u);
}

TEST_F(DienstKundeMcpTest, EinzelneLesungen) {
    // Each call takes the next answer: one good object, three without a usable whole number in nr,
    // and a refusal.
    dienst.AntworteNacheinander("GET", "/api/bauauftraege/nummer",
                                {Antwort::Json(R"({"nr":5})"), Antwort::Json("5"), Antwort::Json(R"({"nr":1.5})"),
                                 Antwort::Json("{}"), Antwort::Json(R"({"nr":5})", 500)});
    EXPECT_EQ(kunde.BauNummerAsync("#5 bitte"), 5);
    EXPECT_EQ(Letzte().Abfrage, "text=%235%20bitte");
    // A bare 5, the fraction 1.5 and an empty object all mean that no number was found.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kunde.BauNummerAsync("x"), std::nullopt);
    // The refusal throws although its body holds a valid number, so a failed query is not mistaken
    // for "no such order".
    EXPECT_THROW(kunde.BauNummerAsync("x"), plattform::HttpFehler);

    dienst.AntworteNacheinander("GET", "/api/fassung/stand",
                                {Antwort::Json(R"({"dienst":"1.2.3.4"})"), Antwort::Json("null"), Antwort::Leer(500),
                                 Antwort::Json("[")});
    const auto stand = kunde.FassungsStandAsync();
    ASSERT_TRUE(stand);
    EXPECT_EQ(stand->Dienst, "1.2.3.4");
    // JSON null, status 500 and broken JSON all give none here; unlike BauNummerAsync, this read
    // does not throw on a refusal.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(kunde.FassungsStandAsync());
}

TEST_F(DienstKundeMcpTest, WerkzeugmeldungenUndWerkzeugquellen) {
    dienst.AntworteNacheinander("GET", "/api/werkzeuge",
                                {Antwort::Json(R"([{"rechner":"pc1","automatisch":true,"werkzeuge":[]}])"),
                                 Antwort::Json("[]", 503)});
    const auto meldungen = kunde.WerkzeugeAsync();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].Rechner, "pc1");
    EXPECT_TRUE(meldungen[0].Automatisch);
    // A refused list reaches the tool as the refusal, never as "nothing reported".
    try {
        // Written as try and catch because the status is checked too; without the failure line a
        // call that returns normally would pass unnoticed.
        kunde.WerkzeugeAsync();
        ADD_FAILURE() << "keine Ausnahme";
    } catch (const plattform::HttpFehler& fehler) {
        EXPECT_EQ(fehler.Status(), 503);
    }

    // With a name the key follows the project; without one it is missing entirely.
    dienst.AntworteNacheinander(
        "GET", "/api/geraete/quellen",
        {Antwort::Json(R"([{"angebot":{"name":"node","anzeige":"Node.js"},"funde":null,"server":["s1"]}])"),
         Antwort::Json("[]"), Antwort::Json("null"), Antwort::Json("[{}]", 404), Antwort::Json("[kaputt")});
    // Takes the first of the five answers. Its funde is null, which must not spoil the rest of the
    // entry.
    const auto quellen = kunde.WerkzeugquellenAsync("o/Mein Projekt", std::string("node js"));
    EXPECT_EQ(Letzte().Abfrage, "projekt=o%2FMein%20Projekt&name=node%20js");
    ASSERT_TRUE(quellen);
    ASSERT_EQ(quellen->size(), 1u);
    EXPECT_EQ((*quellen)[0].Angebot.Anzeige, "Node.js");
    // The server list is optional itself, so its presence is checked before it is dereferenced.
    ASSERT_TRUE((*quellen)[0].Server);
    EXPECT_EQ(*(*quellen)[0].Server, std::vector<std::string>{"s1"});
    // An empty answer is a present, empty list; null, a refusal and unreadable JSON are none.
    const auto leer = kunde.WerkzeugquellenAsync("o/r", std::nullopt);
    EXPECT_EQ(Letzte().Abfrage, "projekt=o%2Fr");
    ASSERT_TRUE(leer);
    EXPECT_TRUE(leer->empty());
    // The three remaining answers in turn: null, a 404 with a well-formed list, and broken JSON.
    // The printed index tells which one failed.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kunde.WerkzeugquellenAsync("o/r", std::nullopt), std::nullopt) << i;
}

TEST_F(DienstKundeMcpTest, WerkzeugquelleSetzen) {
    // Carries a new source and the removal flag together; the client sends both as they are and
    // does not choose between them.
    const modell::Angebotsaenderung aenderung{
        .Name = "node",
        .Quelle = modell::Werkzeugquelle{.Plattform = "linux", .Erkennung = "npm", .Adresse = "https://q.example/n"},
        .QuelleEntfernen = true};
    dienst.AntworteNacheinander("POST", "/api/geraete/quelle",
                                {Antwort::Leer(204), Antwort::Text("weg", 404), Antwort::Text("kaputt", 400)});
    EXPECT_EQ(kunde.WerkzeugquelleSetzenAsync("o/Mein Projekt", aenderung), std::nullopt);
    // The project goes into the query, while the change alone makes up the body.
    EXPECT_EQ(Letzte().Abfrage, "projekt=o%2FMein%20Projekt");
    EXPECT_NE(Letzte().Kopfzeilen.Wert("Content-Type").value_or("").find("application/json"), std::string::npos);
    const auto inhalt = plattform::Json::Lies(Letzte().Inhalt);
    EXPECT_EQ(inhalt["name"], "node");
    EXPECT_EQ(inhalt["quelleEntfernen"], true);
    EXPECT_EQ(inhalt["quelle"]["erkennung"], "npm");
    // As with the version target, 404 is turned into the missing right to roll out, and the 400
    // after it keeps its own text.
    EXPECT_EQ(kunde.WerkzeugquelleSetzenAsync("o/r", aenderung),
              "Kein Recht „ausrollen“ (in /verwaltung je Schlüssel vergeben).");
    EXPECT_EQ(kunde.WerkzeugquelleSetzenAsync("o/r", aenderung), "400: kaputt");
}

TEST_F(DienstKundeMcpTest, VerweigerteSchluesselUndGeheimnislistenWerfenNurHier) {
    dienst.Antworte("GET", "/api/rechnerschluessel", Antwort::Json("[]", 403));
    dienst.Antworte("GET", "/api/geheimnisse", Antwort::Json("[]", 403));
    // Both reads go through the same check: they must throw, and the exception must carry the 403.
    for (const auto& lies : std::vector<std::function<void()>>{
             [&] { kunde.RechnerSchluesselOderFehlerAsync(); },
             [&] { kunde.GeheimnisseOderFehlerAsync(std::string("pc1"), std::nullopt); }}) {
        try {
            lies();
            ADD_FAILURE() << "keine Ausnahme";
        } catch (const plattform::HttpFehler& fehler) {
            EXPECT_EQ(fehler.Status(), 403);
        }
    }
    // Belongs to the second call of the loop; the absent sender leaves no key behind.
    EXPECT_EQ(Letzte().Abfrage, "an=pc1");
    // The helper's reads through the base client keep their empty list.
    EXPECT_TRUE(kunde.RechnerSchluesselAsync().empty());
    // The 403 answers are still registered at this point, so the same refusal that threw above
    // gives an empty list here.
    EXPECT_TRUE(kunde.GeheimnisseAsync(std::nullopt, std::nullopt).empty());

    dienst.Antworte("GET", "/api/rechnerschluessel", Antwort::Json(R"([{"rechner":"pc2"}])"));
    const auto schluessel = kunde.RechnerSchluesselOderFehlerAsync();
    ASSERT_EQ(schluessel.size(), 1u);
    EXPECT_EQ(schluessel[0].Rechner, "pc2");
}

// Stands outside the fixture because no fake service is wanted. It needs a suite name of its own,
// since GoogleTest does not allow TEST and TEST_F in one suite.
TEST(DienstKundeMcp, UnerreichbarerDienstGibtFehlerUndFehlertexte) {
    // A local port where nothing is expected to listen; the 300 ms deadline bounds each attempt if
    // the connection is not refused at once.
    DienstKundeMcp kunde("http://127.0.0.1:9/", "k", std::chrono::milliseconds(300));
    // Lists raise the HTTP layer's failure without a status: the tools answer "not reachable".
    for (const auto& lies : std::vector<std::function<void()>>{
             [&] { kunde.AngeboteAsync(); }, [&] { kunde.KiFreigabenAsync(); }, [&] { kunde.WerkzeugeAsync(); },
             [&] { kunde.RechnerSchluesselOderFehlerAsync(); }, [&] { kunde.ProjektBauauftraegeAsync("o/r"); },
             [&] { kunde.GeheimnisseOderFehlerAsync(std::nullopt, std::nullopt); }}) {
        try {
            lies();
            ADD_FAILURE() << "keine Ausnahme";
        } catch (const plattform::HttpFehler& fehler) {
            // Without an HTTP answer there is no status to report. An attempt that ends as
            // AbbruchFehler is accepted as well.
            EXPECT_EQ(fehler.Status(), std::nullopt);
        } catch (const plattform::AbbruchFehler&) {
        }
    }
    // From here on come the calls that do not throw: these two reads give none, and the commands
    // after them must return a text.
    EXPECT_FALSE(kunde.FassungsStandAsync());
    EXPECT_EQ(kunde.WerkzeugquellenAsync("o/r", std::nullopt), std::nullopt);
    EXPECT_TRUE(kunde.WerkzeugquelleSetzenAsync("o/r", modell::Angebotsaenderung{.Name = "n"}).has_value());
    EXPECT_TRUE(kunde.BauauftragAbbrechenAsync(1).has_value());
    const auto auftrag = kunde.KiAuftragAnlegenAsync("o/r", "mac", "codex", "x", "s", "pc1", std::nullopt, std::nullopt);
    // The number stays unset and the failure is found in Fehler, as with a refused order.
    EXPECT_EQ(auftrag.Nr, std::nullopt);
    EXPECT_TRUE(auftrag.Fehler.has_value());
}

}  // namespace
}  // namespace orvane::kunde
