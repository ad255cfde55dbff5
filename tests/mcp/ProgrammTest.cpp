// The built program over real pipes, as an agent starts it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mcp/Anweisungen.h"
#include "plattform/Datei.h"
#include "plattform/Json.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/FremderLauscher.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/ZweitesKonto.h"

namespace orvane::mcp {
namespace {

using plattform::JsonWert;

// What one run left behind: exit code, standard output cut into lines without their line feeds,
// and standard error as one text.
struct Lauf {
    int Code = -1;
    std::vector<std::string> Zeilen;
    std::string Fehler;
};

// Runs the server as a child process in a fresh temporary folder that also serves as its home and
// settings root, so the settings of the account running the tests play no part.
class Programm : public ::testing::Test {
protected:
    // Hands over the whole input at once and returns only when the process has ended or the 20 s
    // are over. A test that needs settings must therefore write them first.
    Lauf Starte(std::vector<std::string> argumente, std::string eingabe = {}) {
        plattform::ProzessAufruf aufruf{
            .Programm = orvane::orte::McpProgramm,
            .Argumente = std::move(argumente),
            .Ordner = ordner_.Pfad(),
            .Umgebung = {{"XDG_CONFIG_HOME", (ordner_ / "config").string()},
                         {"HOME", ordner_.Pfad().string()},
                         {"CLAUDE_CODE_SESSION_ID", std::nullopt}},
            .Eingabe = std::move(eingabe),
            .Zeitlimit = std::chrono::seconds(20),
        };
        const auto ergebnis = plattform::Prozess::Laufe(aufruf);
        Lauf lauf{.Code = ergebnis.Code, .Zeilen = {}, .Fehler = ergebnis.Fehler};
        std::size_t anfang = 0;
        while (anfang < ergebnis.Ausgabe.size()) {
            const auto ende = ergebnis.Ausgabe.find('\n', anfang);
            // Without a further line feed ende is npos and substr takes the rest. So "a\nb" gives
            // a and b, while "a\n" gives only a, because anfang then equals the size and the loop
            // ends.
            lauf.Zeilen.push_back(ergebnis.Ausgabe.substr(anfang, ende - anfang));
            if (ende == std::string::npos) break;
            anfang = ende + 1;
        }
        return lauf;
    }

    // As the setup program writes it: for the owner alone.
    void Einstellungen(std::string_view json) {
        // The path lies below the XDG_CONFIG_HOME that Starte sets; the two must stay in step, or
        // the server finds no settings.
        plattform::Datei::SchreibeGeschuetzt(ordner_ / "config/Orvane/Steuerhof/steuerhof.json", json);
    }

    attrappen::TempOrdner ordner_;
};

TEST_F(Programm, BeantwortetDieZeilenEinesAgenten) {
    // Seven lines go in and five answers come out: the blank line and the notification without an
    // id get none. The last line has no line feed and must still be answered.
    const auto lauf = Starte({}, std::string(R"({"jsonrpc":"2.0","id":7,"method":"ping"})") + "\n" + "[1]\n" +
                                     "kein json\n" + "\n" +
                                     R"({"jsonrpc":"2.0","method":"notifications/initialized"})" + "\n" +
                                     R"({"jsonrpc":"2.0","id":8,"method":"resources/list"})" + "\n" +
                                     R"({"jsonrpc":"2.0","id":9,"method":"tools/call","params":{"name":"lage"}})");
    EXPECT_EQ(lauf.Code, 0);
    const std::vector<std::string> erwartet{
        R"({"jsonrpc":"2.0","id":7,"result":{}})",
        R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Erwartet wird ein JSON-Objekt (Stapel sind seit 2025-06-18 nicht mehr vorgesehen)."}})",
        R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"Ungueltiges JSON."}})",
        R"({"jsonrpc":"2.0","id":8,"error":{"code":-32601,"message":"Unbekannte Methode 'resources/list'."}})",
        // The folder has no origin, so the tool fails before any request.
        R"({"jsonrpc":"2.0","id":9,"result":{"content":[{"type":"text","text":"Fehler: Kein Projekt: der Ordner hat kein Git-Remote origin."}],"isError":true}})",
    };
    // Compared as raw text, so the order of the members and of the answers counts as well. Input
    // that yields no usable id is answered with id null.
    EXPECT_EQ(lauf.Zeilen, erwartet);
    // Without a settings file the server still starts, with the settings message on stderr.
    EXPECT_NE(lauf.Fehler.find("Einstellungen fehlen: "), std::string::npos) << lauf.Fehler;
}

TEST_F(Programm, InitialisiertWieEinMcpKlientErwartet) {
    // Neither initialize nor tools/list needs the service, so nothing has to listen at this
    // address. Valid settings are needed for the empty stderr expected below.
    Einstellungen(R"({"dienst":"http://127.0.0.1:9/","schluessel":"k"})");
    const auto lauf = Starte({}, std::string(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"protocolVersion":"2025-03-26","capabilities":{},"clientInfo":{"name":"probe","version":"1"}}})") +
                                     "\n" + R"({"jsonrpc":"2.0","method":"notifications/initialized"})" + "\n" +
                                     R"({"jsonrpc":"2.0","id":1,"method":"tools/list","params":{}})" + "\n");
    // Three messages, two answers: the notification stays unanswered.
    ASSERT_EQ(lauf.Zeilen.size(), 2u);
    EXPECT_EQ(lauf.Fehler, "");
    const auto init = JsonWert::parse(lauf.Zeilen[0]);
    EXPECT_EQ(init["id"], 0);
    // The version the client asked for comes back.
    EXPECT_EQ(init["result"]["protocolVersion"], "2025-03-26");
    EXPECT_EQ(init["result"]["capabilities"].dump(), R"({"tools":{}})");
    EXPECT_EQ(init["result"]["serverInfo"].dump(), R"({"name":"steuerhof","version":"1.0.0"})");
    EXPECT_EQ(init["result"]["instructions"], std::string(Anweisungen::Voll));
    const auto werkzeuge = JsonWert::parse(lauf.Zeilen[1])["result"]["tools"];
    // A tool added or removed changes this number and also the 98 lines that the command line test
    // expects.
    ASSERT_EQ(werkzeuge.size(), 96u);
    EXPECT_EQ(werkzeuge[0]["name"], "lage");
    EXPECT_EQ(werkzeuge[24]["name"], "noch_dran");
    int immer = 0;
    // contains gives a bool, so each tool with a _meta member adds one.
    for (const auto& w : werkzeuge) immer += w.contains("_meta");
    EXPECT_EQ(immer, 7);
}

TEST_F(Programm, WaehltDieBetriebsart) {
    // The request leaves out the jsonrpc member and is answered all the same.
    const std::string init = std::string(R"({"id":1,"method":"initialize"})") + "\n";
    // A run without output yields "(keine)" instead of an index into an empty vector, so the
    // comparison fails with a readable value.
    auto anweisungen = [](const Lauf& lauf) {
        return lauf.Zeilen.empty() ? std::string("(keine)")
                                   : JsonWert::parse(lauf.Zeilen[0])["result"]["instructions"].get<std::string>();
    };
    // The conversation server wins over the command line.
    EXPECT_EQ(anweisungen(Starte({"werkzeug", "--gespraeche", "--gruppe"}, init)), Anweisungen::Gespraeche);
    // "--art" as the last argument counts as absent.
    EXPECT_EQ(anweisungen(Starte({"--art"}, init)), Anweisungen::Voll);
    EXPECT_EQ(anweisungen(Starte({"--art", "codex"}, init)),
              std::string(Anweisungen::Voll) + std::string(Anweisungen::AndereKi));

    // An unknown kind leaves even the initialize request unanswered. The permitted names go to
    // stderr, and the exit code stays 0.
    const auto falsch = Starte({"--art", "claude"}, init);
    EXPECT_EQ(falsch.Code, 0);
    EXPECT_TRUE(falsch.Zeilen.empty());
    EXPECT_NE(falsch.Fehler.find("--art: codex, gemini, copilot\n"), std::string::npos) << falsch.Fehler;
}

// Another account listens on the helper's port: the server sends it neither the chat's folder nor
// the sign before a tool call, takes no session id from it, and says why once.
TEST_F(Programm, SchicktEinemFremdenKontoAmHelferportNichts) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    // Must listen before the settings are written, because they name its port.
    attrappen::FremderLauscher fremd;
    ASSERT_NE(fremd.Port(), 0);
    const auto port = std::to_string(fremd.Port());
    Einstellungen(R"({"dienst":"http://127.0.0.1:1","schluessel":"k","port":)" + port + "}");
    // Sent twice, so that a message printed per call rather than per run would show up a second
    // time.
    const std::string ruf = R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"lage"}})";
    const auto lauf = Starte({"--art", "codex"}, ruf + "\n" + ruf + "\n");
    EXPECT_EQ(lauf.Code, 0);
    // Both calls are still answered; the occupied helper port does not stop the server.
    EXPECT_EQ(lauf.Zeilen.size(), 2u);
    const std::string zeile = "orvane-steuerhof-mcp: Port " + port + " gehört einem anderen Konto (uid " +
                              std::to_string(attrappen::ZweitesKonto::Uid()) + ").\n";
    const auto erste = lauf.Fehler.find(zeile);
    EXPECT_NE(erste, std::string::npos) << lauf.Fehler;
    // Searches on behind the first hit. Had there been none, npos + 1 would wrap to 0 and the
    // search would start again at the beginning.
    EXPECT_EQ(lauf.Fehler.find(zeile, erste + 1), std::string::npos) << lauf.Fehler;
    for (const auto& antwort : lauf.Zeilen) EXPECT_EQ(antwort.find("fremde-sitzung"), std::string::npos) << antwort;
    const auto bilanz = fremd.Beende();
    // At least one connection shows that the server did reach the listener; without it, zero bytes
    // would prove nothing.
    EXPECT_GE(bilanz.Verbindungen, 1u);
    EXPECT_EQ(bilanz.Bytes, 0u);
}

TEST_F(Programm, BefehlszeileListetUndMeldetUnbekannteWerkzeuge) {
    const auto liste = Starte({"werkzeug"});
    EXPECT_EQ(liste.Code, 0);
    // One heading, the 96 tools and one closing line. The order differs from tools/list, which
    // begins with lage.
    ASSERT_EQ(liste.Zeilen.size(), 98u);
    EXPECT_EQ(liste.Zeilen.front(), "Aufruf: orvane-steuerhof-mcp werkzeug <name> [schluessel=wert …]. Werkzeuge:");
    EXPECT_TRUE(liste.Zeilen[1].starts_with("  ablage_entfernen (name rechner): "));
    EXPECT_EQ(liste.Zeilen.back(),
              "Felder, Format und Beispiel eines Werkzeugs: orvane-steuerhof-mcp werkzeug <name> --hilfe");

    const auto unbekannt = Starte({"werkzeug", "x", "a=1"});
    // An unknown tool is told apart by exit code 2, while its message goes to standard output.
    EXPECT_EQ(unbekannt.Code, 2);
    ASSERT_EQ(unbekannt.Zeilen.size(), 1u);
    EXPECT_EQ(unbekannt.Zeilen[0], "Kein Werkzeug „x“ – orvane-steuerhof-mcp werkzeug listet alle.");
}

TEST_F(Programm, MeldetUngueltigeEinstellungenUndLaeuftWeiter) {
    Einstellungen(R"({"dienst":"ftp://x","schluessel":"k"})");
    const auto lauf = Starte({}, std::string(R"({"id":1,"method":"ping"})") + "\n");
    EXPECT_EQ(lauf.Code, 0);
    // A ping needs no service, so it is answered although the settings were refused.
    EXPECT_EQ(lauf.Zeilen, std::vector<std::string>{R"({"jsonrpc":"2.0","id":1,"result":{}})"});
    EXPECT_NE(lauf.Fehler.find("\"dienst\" muss eine http(s)-Adresse sein."), std::string::npos) << lauf.Fehler;
}

}  // namespace
}  // namespace orvane::mcp
