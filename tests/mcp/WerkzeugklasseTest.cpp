/*
 * Checks the shared base of the tool classes through a small derived class and pins down the exact
 * answer texts. Rufe finds a tool by name and runs its handler directly; where the answer of the
 * protocol core matters, a test builds an McpServer over the same tool list and looks at its JSON.
 * Service answers come from a scripted HTTP double, while other cases pass a null client. The
 * static helpers for schema, arguments, shortening and time are called without an object. Handlers
 * capture the object that made them, so it must outlive each list or server built from it.
 */
#include "mcp/werkzeuge/Werkzeugklasse.h"

#include <gtest/gtest.h>

#include "kunde/GitInfo.h"
#include "kunde/SteuerhofFehltException.h"
#include "mcp/protokoll/McpServer.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using plattform::JsonWert;

// Compared byte for byte. It is also pasted unescaped into a JSON expectation below, which works
// as long as it holds no quote or backslash.
constexpr std::string_view Fehlt = "Steuerhof nicht erreichbar – arbeite wie bisher (Roadmap-Datei, keine Abstimmung).";

// A tool class of the tests: one service tool and one that answers many lines.
class Probewerkzeuge : public Werkzeugklasse {
public:
    explicit Probewerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, std::optional<ChatOrt> ort = std::nullopt,
                            Wurzelquelle wurzel = {})
        : Werkzeugklasse(std::move(kunde), std::move(ort), std::move(wurzel)) {}

    // Builds a fresh list on each call. The handlers hold this, so a list kept after the object is
    // gone would call into freed memory.
    std::vector<Werkzeug> Alle() const override {
        return {
            {.Name = "probe_lage",
             .Beschreibung = "Liest die Lage des Projekts.",
             .Schema = Schema({{"text", "Ein Text", true}, {"trotzdem", "Auch dann", false}}, {"trotzdem"}),
             .Lauf = [this](const JsonWert& a, std::stop_token stop) {
                 return Sicher([&] {
                     // Daten escapes the text for the query, so "ä b" travels as %C3%A4%20b. An
                     // absent argument is sent as empty text.
                     const auto lage = HoleJsonAsync("api/lage?text=" + kunde::DienstKunde::Daten(Text(a, "text").value_or("")), stop);
                     return "Lage: " + lage.value("text", std::string("?"));
                 });
             }},
            {.Name = "probe_projekt",
             .Beschreibung = "Nennt Projekt und Wurzel.",
             .Schema = Schema({}),
             .Lauf = [this](const JsonWert&, std::stop_token stop) {
                 return Sicher([&] {
                     // Without a project this throws, and Sicher lets that exception pass, so the
                     // failure reaches whoever runs the handler.
                     const auto [projekt, sitzung] = OrtAsync(stop);
                     return projekt + " " + sitzung.value_or("-") + " " + WurzelAsync(stop);
                 });
             }},
        };
    }
};

// The session is empty here, so probe_projekt prints "-" for it. "/chat" is the root that shows up
// when the root source yields nothing.
ChatOrt Ort(std::optional<std::string> projekt) {
    return {.Projekt = [projekt](std::stop_token) { return projekt; },
            .Sitzung = [](std::stop_token) { return std::optional<std::string>(); },
            .Rechner = "pc1",
            .Ordner = "/chat"};
}

std::string Rufe(const Werkzeugklasse& klasse, std::string_view name, const JsonWert& argumente) {
    // The loop keeps the temporary list alive until it ends, so w and its handler stay valid
    // during the call.
    for (const auto& w : klasse.Alle()) {
        if (w.Name == name) return w.Lauf(argumente, {});
    }
    return "(kein Werkzeug)";
}

TEST(Werkzeugklasse, OhneEinstellungenAntwortetEinDienstwerkzeugMitDemFehlendenDienst) {
    const Probewerkzeuge probe(nullptr, Ort("o/r"));
    EXPECT_EQ(Rufe(probe, "probe_lage", {{"text", "x"}}), Fehlt);
    // Through the protocol core it is a normal answer, no error.
    const McpServer server(probe.Alle(), "steuerhof", "1.0.0");
    // Sicher has already turned the missing service into text, so the core sees an ordinary return
    // value and reports isError false.
    EXPECT_EQ(server.VerarbeiteAsync(R"({"id":1,"method":"tools/call","params":{"name":"probe_lage","arguments":{"text":"x"}}})"),
              std::string(R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":")") +
                  std::string(Fehlt) + R"("}],"isError":false}})");
}

TEST(Werkzeugklasse, AblehnungUndUnerreichbarkeitDesDienstes) {
    DienstAttrappe dienst;
    // The 300 ms limit has to stay well below the 2 s delay of the fourth answer, or the time-out
    // case would no longer time out.
    auto kunde = std::make_shared<kunde::DienstKundeMcp>(dienst.Adresse(), "k", std::chrono::milliseconds(300));
    const Probewerkzeuge probe(kunde, Ort("o/r"));
    // Each call below uses up one answer, so the expectations must keep this order: 200, 401, 503,
    // then the delayed one.
    dienst.AntworteNacheinander("GET", "/api/lage",
                                {DienstAttrappe::Antwort::Json(R"({"text":"ruhig"})"),
                                 DienstAttrappe::Antwort::Json(R"({"detail":"nein"})", 401),
                                 DienstAttrappe::Antwort::Leer(503),
                                 DienstAttrappe::Antwort::Json("{}").MitVerzoegerung(std::chrono::seconds(2))});
    EXPECT_EQ(Rufe(probe, "probe_lage", {{"text", "ä b"}}), "Lage: ruhig");
    EXPECT_EQ(dienst.Anfragen()[0].Abfrage, "text=%C3%A4%20b");
    EXPECT_EQ(dienst.Anfragen()[0].Kopfzeilen.Wert("Authorization"), "Bearer k");
    // The hint depends on the status code; the detail "nein" sent by the service does not appear
    // in the answer.
    EXPECT_EQ(Rufe(probe, "probe_lage", {{"text", "x"}}),
              "Der Steuerhof-Dienst hat abgelehnt (401: Schlüssel fehlt oder ist ungültig – Schlüssel in steuerhof.json "
              "prüfen).");
    EXPECT_EQ(Rufe(probe, "probe_lage", {{"text", "x"}}),
              "Der Steuerhof-Dienst hat abgelehnt (503: Dienst oder Leitknoten des Verbunds gerade nicht erreichbar – "
              "nichts ist geschehen, später erneut versuchen).");
    EXPECT_EQ(Rufe(probe, "probe_lage", {{"text", "x"}}), Fehlt);  // the client's time-out
    // Stopping the double turns the next call from a time-out into a failed connection; both must
    // give the same text.
    dienst.Stoppe();
    EXPECT_EQ(Rufe(probe, "probe_lage", {{"text", "x"}}), Fehlt);  // no connection
}

TEST(Werkzeugklasse, OrtUndWurzel) {
    const Probewerkzeuge mitWurzel(nullptr, Ort("o/r"), [](std::stop_token) { return std::optional<std::string>("/wt"); });
    EXPECT_EQ(Rufe(mitWurzel, "probe_projekt", JsonWert::object()), "o/r - /wt");
    // A root source that yields no value falls back to the folder of the ChatOrt, here "/chat".
    const Probewerkzeuge ohneWurzel(nullptr, Ort("o/r"), [](std::stop_token) { return std::optional<std::string>(); });
    EXPECT_EQ(Rufe(ohneWurzel, "probe_projekt", JsonWert::object()), "o/r - /chat");
    // Without a project the failure reaches the core, which answers "Fehler: …".
    const Probewerkzeuge ohneProjekt(nullptr, Ort(std::nullopt));
    const McpServer server(ohneProjekt.Alle(), "steuerhof", "1.0.0");
    const auto antwort = JsonWert::parse(
        server.VerarbeiteAsync(R"({"id":1,"method":"tools/call","params":{"name":"probe_projekt"}})").value());
    EXPECT_EQ(antwort["result"]["content"][0]["text"], "Fehler: Kein Projekt: der Ordner hat kein Git-Remote origin.");
    // Unlike a missing service, a missing project is a real tool error for the caller.
    EXPECT_EQ(antwort["result"]["isError"], true);
}

// The chat folder's own repository decides the text: no origin, or an origin (a local path, say)
// that names no project.
TEST(Werkzeugklasse, OhneProjektSagtDerTextWarum) {
    attrappen::TempOrdner ordner;
    // Takes the arguments by value because it puts -C and the folder in front, which makes git
    // independent of the test's working directory. A failed ASSERT leaves just this lambda, not
    // the whole test.
    auto git = [&](std::vector<std::string> argumente) {
        argumente.insert(argumente.begin(), {"-C", ordner.Pfad().string()});
        ASSERT_EQ(plattform::Prozess::Laufe({.Programm = "git", .Argumente = argumente}).Code, 0);
    };
    git({"init", "-q"});
    // Builds tools and server anew and asks git each time, so the second call sees the remote
    // added in between. The text is returned as a copy, since the parsed document is a temporary.
    const auto frage = [&] {
        const Probewerkzeuge werkzeuge(
            nullptr, ChatOrt{.Projekt = [&](std::stop_token stop) { return kunde::GitInfo().ProjektAsync(ordner.Pfad().string(), stop); },
                             .Rechner = "pc1",
                             .Ordner = ordner.Pfad().string()});
        const McpServer server(werkzeuge.Alle(), "steuerhof", "1.0.0");
        return JsonWert::parse(
            server.VerarbeiteAsync(R"({"id":1,"method":"tools/call","params":{"name":"probe_projekt"}})").value())
            ["result"]["content"][0]["text"];
    };
    EXPECT_EQ(frage(), "Fehler: Kein Projekt: der Ordner hat kein Git-Remote origin.");
    // git just records the address; the folder origin.git need not exist.
    git({"remote", "add", "origin", (ordner / "origin.git").string()});
    EXPECT_EQ(frage(),
              "Fehler: Kein Projekt: die Adresse des Git-Remotes origin nennt keinen Projektnamen (erwartet: "
              "…/<Besitzer>/<Repo>).");
}

TEST(Werkzeugklasse, SchemaUndArgumente) {
    // With "a" given twice, the later description "B" wins, the first position stays, and "a"
    // remains required once although the second entry says false. Names in the second list become
    // boolean, and a missing description becomes null.
    EXPECT_EQ(Werkzeugklasse::Schema({{"a", "A", true}, {"trotzdem", std::nullopt, false}, {"a", "B", false}}, {"trotzdem"})
                  .dump(),
              R"({"type":"object","properties":{"a":{"type":"string","description":"B"},"trotzdem":{"type":"boolean","description":null}},"required":["a"]})");
    EXPECT_EQ(Werkzeugklasse::Schema({}).dump(), R"({"type":"object","properties":{},"required":[]})");
    const auto argumente = JsonWert::parse(R"({"s":"","b":true,"n":5,"x":null})");
    EXPECT_EQ(Werkzeugklasse::Text(argumente, "s"), "");
    // Values of another type are not converted: true, 5 and null count as absent, just like a
    // missing name, whereas an empty string stays a value.
    for (const char* name : {"b", "n", "x", "fehlt"}) EXPECT_EQ(Werkzeugklasse::Text(argumente, name), std::nullopt);
}

TEST(Werkzeugklasse, KuerztLangeAntworten) {
    // Joins the numbers 1 to n with line feeds and puts none at the end, so n is the exact line
    // count.
    auto zeilen = [](int n) {
        std::string text;
        for (int i = 1; i <= n; ++i) text += (i > 1 ? "\n" : "") + std::to_string(i);
        return text;
    };
    EXPECT_EQ(Werkzeugklasse::Sicher([&] { return zeilen(15); }), zeilen(15));
    // The notice takes up one of the 15 lines: 14 lines stay, and 16 - 14 = 2 are reported as left
    // out.
    EXPECT_EQ(Werkzeugklasse::Sicher([&] { return zeilen(16); }), zeilen(14) + "\n… (2 Zeilen mehr auf der Tafel)");
    // A line feed at the end counts the empty piece after it.
    EXPECT_EQ(Werkzeugklasse::Sicher([&] { return zeilen(15) + "\n"; }), zeilen(14) + "\n… (2 Zeilen mehr auf der Tafel)");
    EXPECT_EQ(Werkzeugklasse::SicherVoll([&] { return zeilen(40); }), zeilen(40));
    // Abgeschnitten cuts without a notice, so all 15 lines are content.
    EXPECT_EQ(Werkzeugklasse::Abgeschnitten(zeilen(16)), zeilen(15));
    // The limit of 5 leaves 4 lines plus the notice, 6 - 4 = 2. The caller's text follows the
    // number directly, so it must bring its own leading blank and closing bracket.
    EXPECT_EQ(Werkzeugklasse::Gekuerzt(zeilen(6), 5, " Zeilen mehr; mit rechner/werkzeug eingrenzen)"),
              zeilen(4) + "\n… (2 Zeilen mehr; mit rechner/werkzeug eingrenzen)");
}

TEST(Werkzeugklasse, FaengtNurDieVorgesehenenFehler) {
    EXPECT_EQ(Werkzeugklasse::Sicher([]() -> std::string { throw kunde::SteuerhofFehltException(); }), Fehlt);
    EXPECT_THROW(Werkzeugklasse::Sicher([]() -> std::string { throw plattform::UngueltigeDaten("kaputt"); }),
                 plattform::UngueltigeDaten);
    // Classes that answer further kinds with their own message.
    using Auch = std::string (*)(const Werkzeugklasse::Handler&);
    // The cast to a plain function pointer picks one instance with two extra error kinds. For
    // these the exception's own message becomes the answer; HttpFehler keeps its usual wording,
    // and unlisted kinds still pass through.
    Auch bau = &Werkzeugklasse::SicherAuch<plattform::UngueltigeOperation, plattform::UngueltigeDaten>;
    EXPECT_EQ(bau([]() -> std::string { throw plattform::UngueltigeDaten("kaputt"); }), "kaputt");
    EXPECT_EQ(bau([]() -> std::string { throw plattform::HttpFehler("x", 409); }),
              "Der Steuerhof-Dienst hat abgelehnt (409: Konflikt mit dem aktuellen Stand – Lage ansehen und erneut "
              "versuchen).");
    EXPECT_THROW(bau([]() -> std::string { throw plattform::EinAusgabeFehler("io"); }), plattform::EinAusgabeFehler);
}

TEST(Werkzeugklasse, Zeitpunkte) {
    EXPECT_EQ(Werkzeugklasse::Zeit(nullptr), "?");
    const JsonWert gestern = "gestern";
    EXPECT_EQ(Werkzeugklasse::Zeit(&gestern), "?");
    const JsonWert zahl = 5;
    EXPECT_EQ(Werkzeugklasse::Zeit(&zahl), "?");
    const JsonWert zeit = "2026-03-04T05:06:07+00:00";
    // The expected text goes through the local time zone as well, so the test holds in any zone.
    // Year and seconds are not part of it.
    const auto lokal = plattform::DatumZeit::LiesIso("2026-03-04T05:06:07+00:00").Lokal();
    char erwartet[32];
    std::snprintf(erwartet, sizeof erwartet, "%02d.%02d. %02d:%02d", lokal.Tag(), lokal.Monat(), lokal.Stunde(),
                  lokal.Minute());
    EXPECT_EQ(Werkzeugklasse::Zeit(&zeit), erwartet);
}

}  // namespace
}  // namespace orvane::mcp
