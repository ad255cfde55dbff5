// Every tool of both tool classes, called through the built program over real pipes against the
// stand-in service, with a session id and a chat folder whose origin names the project.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modell/bau/Zweigreviews.h"
#include "plattform/Json.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/kunde/GitTestRepo.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using plattform::JsonWert;

constexpr std::string_view Sitzung = "0123abcd-0000-4000-8000-000000000001";

struct Fall {
    std::string Werkzeug;
    JsonWert Argumente;
    // The answer text, or its beginning when `Anfang` is set.
    std::string Text;
    bool Anfang = false;
};

class UeberPipes : public ::testing::Test {
protected:
    UeberPipes() {
        testgit::NeuesRepo(chat, "https://example.org/o/r.git");
        temp.Schreibe("config/Orvane/Steuerhof/steuerhof.json",
                      R"({"dienst":")" + dienst.Adresse() + R"(","schluessel":"k","rechner":"pc1"})");
    }

    // Calls the cases in one run and checks each answer.
    void Pruefe(const std::vector<Fall>& faelle, std::vector<std::string> argumente = {}) {
        std::string eingabe = R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{}})" "\n";
        for (std::size_t i = 0; i < faelle.size(); ++i) {
            JsonWert ruf = {{"jsonrpc", "2.0"}, {"id", i + 1}, {"method", "tools/call"},
                            {"params", {{"name", faelle[i].Werkzeug}, {"arguments", faelle[i].Argumente}}}};
            eingabe += ruf.dump() + "\n";
        }
        const auto ergebnis = plattform::Prozess::Laufe({
            .Programm = ORVANE_MCP_PROGRAMM,
            .Argumente = std::move(argumente),
            .Ordner = chat,
            .Umgebung = {{"XDG_CONFIG_HOME", (temp / "config").string()},
                         {"HOME", temp.Pfad().string()},
                         {"CLAUDE_CONFIG_DIR", (temp / "claude").string()},
                         {"CLAUDE_CODE_SESSION_ID", std::string(Sitzung)}},
            .Eingabe = eingabe,
            .Zeitlimit = std::chrono::seconds(60),
        });
        ASSERT_EQ(ergebnis.Code, 0) << ergebnis.Fehler;
        const auto zeilen = plattform::Text::Teile(ergebnis.Ausgabe, '\n');
        ASSERT_GE(zeilen.size(), faelle.size() + 1) << ergebnis.Ausgabe;
        for (std::size_t i = 0; i < faelle.size(); ++i) {
            const auto antwort = JsonWert::parse(zeilen[i + 1]);
            const auto text = antwort["result"]["content"][0]["text"].get<std::string>();
            if (faelle[i].Anfang) {
                EXPECT_TRUE(text.starts_with(faelle[i].Text)) << faelle[i].Werkzeug << ": " << text;
            } else {
                EXPECT_EQ(text, faelle[i].Text) << faelle[i].Werkzeug;
            }
        }
    }

    JsonWert Gesendet(std::string_view pfad) const {
        const auto anfragen = dienst.Anfragen("POST", pfad);
        return anfragen.empty() ? JsonWert() : JsonWert::parse(anfragen.back().Inhalt);
    }

    attrappen::TempOrdner temp;
    const std::filesystem::path chat = std::filesystem::canonical(temp.Pfad()) / "chat";
    DienstAttrappe dienst;
};

TEST_F(UeberPipes, AlleKoordinationswerkzeuge) {
    dienst.Antworte("GET", "/api/lage", Antwort::Text("Tafel"));
    dienst.Antworte("GET", "/api/aufgaben/naechste", Antwort::Leer(204));
    dienst.Antworte("GET", "/api/aufgaben", Antwort::Json("[]"));
    dienst.Antworte("POST", "/api/aufgaben/uebernehmen",
                    Antwort::Json(R"({"kurz":"abcd","rechner":"pc2","zustand":"still"})", 409));
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/aufgaben/uebergabe", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/aufgaben/fertig", Antwort::Json("{}"));
    dienst.Antworte("POST", "/api/aufgaben/blockiert", Antwort::Json(R"({"review":"wartet auf das Review"})"));
    dienst.Antworte("POST", "/api/aufgaben/freigeben", Antwort::Text("nein", 409));
    dienst.Antworte("POST", "/api/aufgaben/ruhestand", Antwort::Json(R"({"weitere":[]})"));
    dienst.Antworte("POST", "/api/nachrichten", Antwort::Leer(200));
    dienst.Antworte("GET", "/api/nachrichten", Antwort::Json("[]"));
    dienst.Antworte("POST", "/api/fragen", Antwort::Json(R"({"nr":12})"));
    dienst.Antworte("GET", "/api/fragen", Antwort::Json("[]"));
    dienst.Antworte("POST", "/api/fragen/12/antwort", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/aufgaben/zusatz", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/testlaeufe", Antwort::Leer(200));
    dienst.Antworte("GET", "/api/testlaeufe", Antwort::Json("[]"));
    dienst.Antworte("POST", "/api/merge/sperren", Antwort::Text("main ist gesperrt.", 423));
    dienst.Antworte("POST", "/api/merge/freigeben", Antwort::Leer(200));
    dienst.Antworte("GET", "/api/zweigreviews", Antwort::Json("[]"));
    dienst.Antworte("POST", "/api/zweigreviews/schalter", Antwort::Json(R"({"text":"Review-Zwang an."})"));
    dienst.Antworte("POST", "/api/zweigreviews/ausloesen", Antwort::Leer(200));

    const std::string ruhe =
        " Der Steuerhof weckt dich für keine Aufgabe mehr; übernimmst du wieder eine, bist du zurück in der Zuteilung.";
    Pruefe({
        {"lage", JsonWert::object(), "Tafel"},
        {"naechste_aufgabe", JsonWert::object(), "Keine freie Aufgabe eingetragen."},
        {"uebernehmen", {{"aufgabe", "6s.3"}, {"trotzdem", true}},
         "BELEGT: 6s.3 gehört Chat abcd (pc2), Zustand still, seit ?.\nNicht anfangen. Ist er still: noch_dran "
         "fragen; erst ohne Antwort mit trotzdem=true übernehmen."},
        {"auftrag_bilder", {{"aufgabe", "X.1"}}, "X.1 ist kein Auftrag von Ulbo (A.<nr>); nur Aufträge haben Bilder."},
        {"melden", {{"text", "Halb"}}, "Gemeldet."},
        {"uebergabe", {{"aufgabe", "6s.3"}, {"text", "Stand"}},
         "Übergabe für 6s.3 abgelegt (5 Zeichen). Wer 6s.3 übernimmt, bekommt sie."},
        {"fertig", {{"aufgabe", "6s.3"}}, "6s.3: fertig."},
        {"blockiert", {{"aufgabe", "6s.3"}, {"grund", "x"}}, "6s.3: wartet auf das Review"},
        {"freigeben", {{"aufgabe", "6s.3"}}, "Nicht gesetzt (409: nein)."},
        {"ruhestand", JsonWert::object(), "Du hältst keine Aufgabe." + ruhe},
        {"nachricht", {{"an", "alle"}, {"text", "Hallo"}}, "Gesendet an alle."},
        {"nachrichten", JsonWert::object(), "Keine Nachrichten."},
        {"frage_stellen", {{"text", "Wie?"}, {"vorschlaege", "ja| nein |ja||später"}},
         "Frage #12 steht auf der Tafel. Die Antwort kommt als Nachricht (oder mit fragen nachsehen); bis dahin an "
         "anderem weiterarbeiten."},
        {"fragen", JsonWert::object(), "Keine Fragen."},
        {"frage_antworten", {{"nr", "#12"}, {"text", "weg"}, {"zurueckziehen", true}}, "Frage #12 zurückgezogen."},
        {"warten_auf", {{"aufgabe", "6s.3"}, {"grund", "g"}},
         "Nichts zu warten: auf (Kennungen), neu (Titel) oder prozess (Name) angeben – oder entfernen (Kennungen "
         "oder alle)."},
        {"aufgabe_bedingungen", {{"aufgabe", "6s.3"}}, "6s.3: Bedingungen gelöscht."},
        {"tests_merken", {{"ziel", "t"}, {"gruen", "ja"}}, "Gemerkt: t grün auf ", true},
        {"tests_stand", JsonWert::object(), "Keine Testläufe gemerkt."},
        {"main_sperren", JsonWert::object(), "main ist gesperrt."},
        {"main_freigeben", JsonWert::object(), "main freigegeben."},
        {"reviews", JsonWert::object(), modell::Zweigreviews::Auflistung({}, std::nullopt, Sitzung)},
        {"review_schalter", {{"aus", "True"}}, "Review-Zwang an."},
        {"review_ausloesen", {{"aufgabe", "6s.3"}}, "Ausgelöst."},
        {"noch_dran", {{"chat", "chat:abcdefgh12"}}, "Gesendet an chat:abcdefgh."},
    });
    const auto fertig = Gesendet("/api/aufgaben/fertig");
    EXPECT_EQ(fertig["zweig"], "main");
    EXPECT_EQ(fertig["ohneZweig"], false);
    EXPECT_EQ(Gesendet("/api/fragen")["vorschlaege"], JsonWert::parse(R"(["ja","nein","später"])"));
    EXPECT_EQ(Gesendet("/api/zweigreviews/schalter")["aus"], false);
    EXPECT_EQ(Gesendet("/api/nachrichten")["von"], "0123abcd");
    EXPECT_EQ(dienst.Anfragen("GET", "/api/lage")[0].Kopfzeilen.Wert("Authorization"), "Bearer k");
}

TEST_F(UeberPipes, AlleGespraechswerkzeuge) {
    std::string liste = "[";
    for (int i = 1; i <= 20; ++i) {
        liste += std::string(i > 1 ? "," : "") + R"({"nr":)" + std::to_string(i) +
                 R"(,"von":"Ulbo","an":"k1","text":"N)" + std::to_string(i) + R"(","zeit":"2026-01-01T10:00:00Z"})";
    }
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(200));
    dienst.Antworte("GET", "/api/nachrichten", Antwort::Json(liste + "]"));
    dienst.Antworte("GET", "/api/aufgaben",
                    Antwort::Json(R"([{"projekt":"o/r","bereich":"BugFix","etappe":"BugFix","kennung":"BF.2","titel":"a","stand":"Offen","reihenfolge":0},)"
                                  R"({"projekt":"o/r","bereich":"BugFix","etappe":"BugFix","kennung":"BF.9","titel":"b","stand":"Offen","reihenfolge":0}])"));
    dienst.Antworte("POST", "/api/aufgaben", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/befehle", Antwort::Leer(403));
    Pruefe({{"gespraech_melden", {{"titel", "Thema"}, {"kennung", "k1"}},
             "Kennung: k1 (bei jedem weiteren Zug gespraech_melden mit dieser Kennung).\nNeu von der Tafel:\n", true},
            {"gespraech_frage", {{"kennung", "k1"}, {"frage", std::string(800, 'f')}}, "Frage steht auf der Tafel."},
            {"gespraech_ende", {{"kennung", "k1"}}, "Gespräch beendet."},
            {"fehler_melden", {{"projekt", "o/r"}, {"titel", "kaputt"}, {"beschreibung", "b"}, {"kennung", "k1234567890"}},
             "Eingetragen: BF.10 in o/r. Selbst starten darf dieser Schlüssel nicht (403) – Ulbo kann die Aufgabe auf "
             "der Tafel zuweisen."}},
           {"--gespraeche", "--gruppe", "gespraeche/g"});
    EXPECT_TRUE(dienst.Anfragen("GET", "/api/ich").empty());
    EXPECT_EQ(attrappen::TempOrdner::Lies(temp / "config/Orvane/Steuerhof/gespraeche-gelesen.json"), R"({"k1":20})");
    const auto frage = JsonWert::parse(dienst.Anfragen("POST", "/api/zeichen")[1].Inhalt);
    EXPECT_EQ(frage["zeichen"][0]["daten"]["text"], std::string(499, 'f') + "…");
    EXPECT_EQ(Gesendet("/api/aufgaben")["verweis"], "b · aus gespraeche/g chat:k1234567");
}

}  // namespace
}  // namespace orvane::mcp
