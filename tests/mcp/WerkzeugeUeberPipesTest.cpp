// Every tool of both tool classes, called through the built program over real pipes against the
// stand-in service, with a session id and a chat folder whose origin names the project.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "kunde/EigeneSchluessel.h"
#include "modell/ModellJson.h"
#include "modell/austausch/Geheimnisschutz.h"
#include "modell/bau/Reinigung.h"
#include "modell/bau/Zweigreviews.h"
#include "modell/mcp/Katalogsignatur.h"
#include "plattform/Json.h"
#include "plattform/Krypto.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Testdaten.h"
#include "tests/kunde/GitTestRepo.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using plattform::JsonWert;

// Passed to the program as CLAUDE_CODE_SESSION_ID. The tests expect its first eight characters,
// 0123abcd, wherever the program names its own chat, so a change here also changes those expected
// values.
constexpr std::string_view Sitzung = "0123abcd-0000-4000-8000-000000000001";

// One tools/call together with the answer it must give. Pruefe matches cases and answers by
// position, so the order of a case list is the order in which the program handles the calls.
struct Fall {
    std::string Werkzeug;
    JsonWert Argumente;
    // The answer text, or its beginning when `Anfang` is set.
    std::string Text;
    // Set for answers that go on with something the test does not fix, such as a time, an id or a
    // digest. Only the beginning is compared then; the default compares the whole text, including
    // its line breaks.
    bool Anfang = false;
};

class UeberPipes : public ::testing::Test {
protected:
    UeberPipes() {
        testgit::NeuesRepo(chat, "https://example.org/o/r.git");
        // The folder below config matches XDG_CONFIG_HOME in Pruefe, which is how the program
        // finds these settings. The key k comes back as "Bearer k" in the requests, and pc1 is the
        // name under which this computer appears in the answers.
        temp.Schreibe("config/Orvane/Steuerhof/steuerhof.json",
                      R"({"dienst":")" + dienst.Adresse() + R"(","schluessel":"k","rechner":"pc1"})");
    }

    // Calls the cases in one run and checks each answer.
    void Pruefe(const std::vector<Fall>& faelle, std::vector<std::string> argumente = {}) {
        // The handshake takes id 0 and the first output line. That shifts every tool answer by one
        // line: case 0 has id 1 and its answer is in zeilen[1].
        std::string eingabe = R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{}})" "\n";
        for (std::size_t i = 0; i < faelle.size(); ++i) {
            // dump() without an indent writes one line and escapes line breaks inside strings, so
            // each request stays a single line of input, which is the framing used on the pipe.
            JsonWert ruf = {{"jsonrpc", "2.0"}, {"id", i + 1}, {"method", "tools/call"},
                            {"params", {{"name", faelle[i].Werkzeug}, {"arguments", faelle[i].Argumente}}}};
            eingabe += ruf.dump() + "\n";
        }
        const auto ergebnis = plattform::Prozess::Laufe({
            .Programm = orvane::orte::McpProgramm,
            .Argumente = std::move(argumente),
            .Ordner = chat,
            .Umgebung = {{"XDG_CONFIG_HOME", (temp / "config").string()},
                         {"HOME", temp.Pfad().string()},
                         {"CLAUDE_CONFIG_DIR", (temp / "claude").string()},
                         {"CLAUDE_CODE_SESSION_ID", std::string(Sitzung)}},
            .Eingabe = eingabe,
            .Zeitlimit = std::chrono::seconds(60),
        });
        // A failed ASSERT leaves only this helper, since it returns from the function it stands
        // in. The test body goes on after its Pruefe call, so further failures there may just
        // follow from this one; the first message, with the program's error output, is the one to
        // read.
        ASSERT_EQ(ergebnis.Code, 0) << ergebnis.Fehler;
        const auto zeilen = plattform::Text::Teile(ergebnis.Ausgabe, '\n');
        // Guards the access to zeilen[i + 1] below: 25 cases need at least 26 lines, one of them
        // for the handshake. More lines are accepted, so the check does not depend on how the end
        // of the output is split.
        ASSERT_GE(zeilen.size(), faelle.size() + 1) << ergebnis.Ausgabe;
        for (std::size_t i = 0; i < faelle.size(); ++i) {
            // Answers are paired by line and their id is not compared. An extra line on standard
            // output, for example a log message, would move every later answer to the wrong case.
            const auto antwort = JsonWert::parse(zeilen[i + 1]);
            // A tool result carries a list of content items; the tests look at the text of the
            // first one. Refusals are expected in the same place as successes, as ordinary text.
            const auto text = antwort["result"]["content"][0]["text"].get<std::string>();
            if (faelle[i].Anfang) {
                EXPECT_TRUE(text.starts_with(faelle[i].Text)) << faelle[i].Werkzeug << ": " << text;
            } else {
                EXPECT_EQ(text, faelle[i].Text) << faelle[i].Werkzeug;
            }
        }
    }

    // Returns the body of the last POST to this path, so when several cases post to the same path,
    // only the latest is seen. Without such a request the result is a default JsonWert, and a
    // check that expects a real value in one of its fields fails. Use dienst.Anfragen directly
    // where the number or order of requests matters.
    JsonWert Gesendet(std::string_view pfad) const {
        const auto anfragen = dienst.Anfragen("POST", pfad);
        return anfragen.empty() ? JsonWert() : JsonWert::parse(anfragen.back().Inhalt);
    }

    // Must stay declared before chat: members are initialised in the order of their declaration,
    // and chat is computed from this folder's path.
    attrappen::TempOrdner temp;
    // Symbolic links are resolved because expected answers contain full paths, and a process sees
    // its working directory in resolved form. canonical needs an existing path, so it is applied
    // to the temporary folder and not to chat, which is created only in the constructor body.
    const std::filesystem::path chat = std::filesystem::canonical(temp.Pfad()) / "chat";
    DienstAttrappe dienst;
};

TEST_F(UeberPipes, AlleKoordinationswerkzeuge) {
    dienst.Antworte("GET", "/api/lage", Antwort::Text("Tafel"));
    // An empty 204 is how the service says that there is no free task; the tool has to turn it
    // into a sentence and must not try to read a body.
    dienst.Antworte("GET", "/api/aufgaben/naechste", Antwort::Leer(204));
    dienst.Antworte("GET", "/api/aufgaben", Antwort::Json("[]"));
    // The conflict names the holder but gives no time, which is why the expected text ends its
    // first line with "seit ?". The call already passes trotzdem=true and still reports BELEGT:
    // the status from the service decides, not the argument.
    dienst.Antworte("POST", "/api/aufgaben/uebernehmen",
                    Antwort::Json(R"({"kurz":"abcd","rechner":"pc2","zustand":"still"})", 409));
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/aufgaben/uebergabe", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/aufgaben/fertig", Antwort::Json("{}"));
    // The review text in a successful answer replaces a plain confirmation: the tool prints it
    // after the task, as "6s.3: wartet auf das Review".
    dienst.Antworte("POST", "/api/aufgaben/blockiert", Antwort::Json(R"({"review":"wartet auf das Review"})"));
    // Status and body both have to reach the caller, giving "Nicht gesetzt (409: nein)."
    dienst.Antworte("POST", "/api/aufgaben/freigeben", Antwort::Text("nein", 409));
    dienst.Antworte("POST", "/api/aufgaben/ruhestand", Antwort::Json(R"({"weitere":[]})"));
    dienst.Antworte("POST", "/api/nachrichten", Antwort::Leer(200));
    dienst.Antworte("GET", "/api/nachrichten", Antwort::Json("[]"));
    // The number assigned here appears as #12 in the answer and is used again by frage_antworten,
    // which passes "#12". The leading # has to be removed to reach the path
    // /api/fragen/12/antwort.
    dienst.Antworte("POST", "/api/fragen", Antwort::Json(R"({"nr":12})"));
    dienst.Antworte("GET", "/api/fragen", Antwort::Json("[]"));
    dienst.Antworte("POST", "/api/fragen/12/antwort", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/aufgaben/zusatz", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/testlaeufe", Antwort::Leer(200));
    dienst.Antworte("GET", "/api/testlaeufe", Antwort::Json("[]"));
    // For a locked main the body is handed on unchanged as the tool's answer, without the status
    // in front, unlike the refusal of freigeben above.
    dienst.Antworte("POST", "/api/merge/sperren", Antwort::Text("main ist gesperrt.", 423));
    dienst.Antworte("POST", "/api/merge/freigeben", Antwort::Leer(200));
    dienst.Antworte("GET", "/api/zweigreviews", Antwort::Json("[]"));
    dienst.Antworte("POST", "/api/zweigreviews/schalter", Antwort::Json(R"({"text":"Review-Zwang an."})"));
    dienst.Antworte("POST", "/api/zweigreviews/ausloesen", Antwort::Leer(200));

    const std::string ruhe =
        " Der Steuerhof weckt dich für keine Aufgabe mehr; übernimmst du wieder eine, bist du zurück in der Zuteilung.";
    // Some cases end without a success at the service: auftrag_bilder accepts only ids of the form
    // A.<nr>, so X.1 is refused, and warten_auf without auf, neu, prozess or entfernen answers
    // with its usage. uebergabe counts the characters of its text, 5 for "Stand". noch_dran
    // shortens the chat id to eight characters, so chat:abcdefgh12 becomes chat:abcdefgh.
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
    // The call names only the task. The branch in the request therefore comes from the repository
    // in the chat folder, where main is checked out, and ohneZweig is sent as false because a
    // branch was found.
    const auto fertig = Gesendet("/api/aufgaben/fertig");
    EXPECT_EQ(fertig["zweig"], "main");
    EXPECT_EQ(fertig["ohneZweig"], false);
    // The text "ja| nein |ja||später" is split at the bars, each piece is trimmed, and empty and
    // repeated pieces are dropped. Of five pieces three remain, in the order of their first
    // appearance.
    EXPECT_EQ(Gesendet("/api/fragen")["vorschlaege"], JsonWert::parse(R"(["ja","nein","später"])"));
    // The argument was the string "True" with a capital letter. It does not count as a yes here,
    // so the switch is posted with aus=false; loosening how yes/no texts are read would change
    // this result.
    EXPECT_EQ(Gesendet("/api/zweigreviews/schalter")["aus"], false);
    // Messages carry the short form of the session id as their sender, not the full id from the
    // environment.
    EXPECT_EQ(Gesendet("/api/nachrichten")["von"], "0123abcd");
    EXPECT_EQ(dienst.Anfragen("GET", "/api/lage")[0].Kopfzeilen.Wert("Authorization"), "Bearer k");
}

// Starts the program in its conversation mode through the extra arguments. Here the caller
// identifies itself by the kennung it passes with each call, and the group name turns up in the
// reference of a reported error.
TEST_F(UeberPipes, AlleGespraechswerkzeuge) {
    std::string liste = "[";
    for (int i = 1; i <= 20; ++i) {
        // Builds the messages N1 to N20, all addressed to k1, with a comma before every element
        // except the first. Twenty entries with rising numbers make the stored reading position
        // easy to recognise.
        liste += std::string(i > 1 ? "," : "") + R"({"nr":)" + std::to_string(i) +
                 R"(,"von":"Ulbo","an":"k1","text":"N)" + std::to_string(i) + R"(","zeit":"2026-01-01T10:00:00Z"})";
    }
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(200));
    dienst.Antworte("GET", "/api/nachrichten", Antwort::Json(liste + "]"));
    // The highest number in use decides the next id: with BF.2 and BF.9 present, fehler_melden
    // creates BF.10. The gap at BF.3 is not filled, and the numbers are compared as numbers, as 10
    // would sort before 9 as text.
    dienst.Antworte("GET", "/api/aufgaben",
                    Antwort::Json(R"([{"projekt":"o/r","bereich":"BugFix","etappe":"BugFix","kennung":"BF.2","titel":"a","stand":"Offen","reihenfolge":0},)"
                                  R"({"projekt":"o/r","bereich":"BugFix","etappe":"BugFix","kennung":"BF.9","titel":"b","stand":"Offen","reihenfolge":0}])"));
    dienst.Antworte("POST", "/api/aufgaben", Antwort::Leer(200));
    // Creating the task succeeds while starting a chat for it is forbidden. The tool must still
    // report the new task and add the 403 as a remark, so the caller does not enter the error a
    // second time.
    dienst.Antworte("POST", "/api/befehle", Antwort::Leer(403));
    Pruefe({{"gespraech_melden", {{"titel", "Thema"}, {"kennung", "k1"}},
             "Kennung: k1 (bei jedem weiteren Zug gespraech_melden mit dieser Kennung).\nNeu von der Tafel:\n", true},
            {"gespraech_frage", {{"kennung", "k1"}, {"frage", std::string(800, 'f')}}, "Frage steht auf der Tafel."},
            {"gespraech_ende", {{"kennung", "k1"}}, "Gespräch beendet."},
            {"fehler_melden", {{"projekt", "o/r"}, {"titel", "kaputt"}, {"beschreibung", "b"}, {"kennung", "k1234567890"}},
             "Eingetragen: BF.10 in o/r. Selbst starten darf dieser Schlüssel nicht (403) – Ulbo kann die Aufgabe auf "
             "der Tafel zuweisen."}},
           {"--gespraeche", "--gruppe", "gespraeche/g"});
    // In this mode the program must not ask the service who it is.
    EXPECT_TRUE(dienst.Anfragen("GET", "/api/ich").empty());
    // The reading position is kept per kennung as the highest message number delivered, 20 here.
    // The comparison covers the whole file, so additional keys or different spacing would fail as
    // well.
    EXPECT_EQ(attrappen::TempOrdner::Lies(temp / "config/Orvane/Steuerhof/gespraeche-gelesen.json"), R"({"k1":20})");
    // Index 1 is the question: gespraech_melden, the first case, already posted one sign to the
    // same path. Reordering the cases or adding one in front shifts this index.
    const auto frage = JsonWert::parse(dienst.Anfragen("POST", "/api/zeichen")[1].Inhalt);
    // 800 characters are cut to 500 in total: 499 of the text and the ellipsis as the last one.
    // The limit counts characters and not bytes, since the ellipsis alone takes three bytes in
    // UTF-8.
    EXPECT_EQ(frage["zeichen"][0]["daten"]["text"], std::string(499, 'f') + "…");
    // The reference joins the description, the group from the command line and the kennung cut to
    // eight characters, so k1234567890 becomes k1234567.
    EXPECT_EQ(Gesendet("/api/aufgaben")["verweis"], "b · aus gespraeche/g chat:k1234567");
}

// The store, secret, admission and clean-up tools in one run: a store folder below the settings,
// a repository with a claude/* branch in a worktree, this computer's key file and a second
// computer pc2 whose published key the stand-in lists.
TEST_F(UeberPipes, AblageGeheimnisAufnahmeUndReinigung) {
    namespace fs = std::filesystem;
    const auto einstellungen = temp / "config/Orvane/Steuerhof";
    // The sizes are part of the expected texts: 4 bytes in this file and 5 in the next give "2
    // Datei(en), 9 B".
    temp.Schreibe("chat/bau/a.txt", "eins");
    temp.Schreibe("chat/bau/b.txt", "zwei!");
    temp.Schreibe("geheim.pem", "GEHEIM");
    testgit::Git(chat, {"branch", "claude/abcd1234/x"});
    testgit::Git(chat, {"branch", "claude/ffff0000/y"});
    // Lies beside the chat folder, not inside it. The path is resolved because the expected text
    // repeats it in full, and git lists worktrees with their real path.
    const auto wt = fs::canonical(temp.Pfad()) / "wt-x";
    testgit::Git(chat, {"worktree", "add", "-q", wt.string(), "claude/abcd1234/x"});
    auto eigene = kunde::EigeneSchluessel::Erzeuge();
    // The program signs with the key in this file. As the test holds the same key, it can compute
    // pc1's fingerprint and check the signature on the package afterwards.
    temp.Schreibe("config/Orvane/Steuerhof/rechnerschluessel.pem", eigene.AlsText());
    auto empfaenger = kunde::EigeneSchluessel::Erzeuge();
    const auto pc2 = empfaenger.Oeffentlich("pc2");
    const auto fingerabdruck = modell::Geheimnisschutz::Fingerabdruck(pc2);
    // A lower-case copy, later sent with blanks around it. geheimnis_vertrauen must accept it,
    // since people copy fingerprints by hand, and still answer in the original spelling.
    std::string klein = fingerabdruck;
    // The cast to unsigned char is required by tolower, whose behaviour is undefined for negative
    // values other than EOF.
    for (auto& z : klein) z = static_cast<char>(std::tolower(static_cast<unsigned char>(z)));

    const auto shaA = plattform::Sha256Hex(std::string_view("eins"));
    const auto shaB = plattform::Sha256Hex(std::string_view("zwei!"));
    // A query with rechner gets an empty list, one without it gets both files. The list is fixed
    // and does not follow the PUT and DELETE requests, so its sizes and digests have to match the
    // files written above, or holen would report a wrong checksum. The lambda refers to shaA and
    // shaB, which therefore must live until Pruefe has returned.
    dienst.AntworteMit("GET", "/api/ablage", [&](const DienstAttrappe::Anfrage& a) {
        if (a.Parameter("rechner")) return Antwort::Json("[]");
        return Antwort::Json(R"([{"projekt":"o/r","schluessel":"k","datei":"a.txt","rechner":"pc1","groesse":4,"sha256":")" +
                             shaA + R"(","zeit":"2026-01-02T10:00:00Z","bis":"2026-02-01T10:00:00Z"},)" +
                             R"({"projekt":"o/r","schluessel":"k","datei":"b.txt","rechner":"pc1","groesse":5,"sha256":")" +
                             shaB + R"(","zeit":"2026-01-02T10:00:00Z","bis":"2026-02-01T10:00:00Z"}])");
    });
    dienst.Antworte("PUT", "/api/ablage", Antwort::Leer(200));
    dienst.Antworte("DELETE", "/api/ablage", Antwort::Leer(200));
    dienst.Antworte("GET", "/api/ablage/weitergaben", Antwort::Json("[]"));
    dienst.Antworte("GET", "/api/aufnahmen",
                    Antwort::Json(R"([{"id":"7","code":"W4H-9TM","rechner":"neu-pc","system":"linux","herkunft":"1.2.3.4",)"
                                  R"("gestellt":"2026-01-02T10:00:00Z","stand":0}])"));
    dienst.Antworte("POST", "/api/aufnahmen/7/freigeben", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/aufnahmen/7/ablehnen", Antwort::Leer(200));
    // The session id begins with abcd1234, the part that the branch name carries. The match on
    // this short form is what makes the branch count as active.
    dienst.Antworte("GET", "/api/chats",
                    Antwort::Json(R"([{"zustand":"arbeitet","chat":{"sitzungsId":"abcd1234-9999","rechner":"pc2"}}])"));
    // Only pc2 is listed. The line for pc1 in geheimnis_stand therefore has to come from the local
    // key file.
    dienst.Antworte("GET", "/api/rechnerschluessel", Antwort::Json(modell::ModellJson::Schreibe(std::vector{pc2})));
    dienst.Antworte("POST", "/api/geheimnisse", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/geheimnisse/anforderung", Antwort::Leer(200));
    dienst.Antworte("GET", "/api/geheimnisse", Antwort::Json("[]"));
    dienst.Antworte("GET", "/api/angebote", Antwort::Json(R"([{"rechner":"pc1","vorschriften":["reinigen"]}])"));
    dienst.Antworte("POST", "/api/bauauftraege", Antwort::Json(R"({"nr":5})"));
    // The state alone says only that the order is running. The last line of the log, which starts
    // with [Reinigung], is what makes reinigung_stand report it as waiting for locked files. The
    // \n stands in a raw string, so it reaches the JSON as an escape and becomes a line break only
    // when parsed.
    dienst.Antworte("GET", "/api/bauauftraege",
                    Antwort::Json(R"([{"nr":5,"anRechner":"pc1","vorschrift":"reinigen","zustand":"Laeuft",)"
                                  R"("angelegt":"2026-01-02T10:00:00Z","protokoll":"a\n[Reinigung] wartet auf x"}])"));
    dienst.Antworte("POST", "/api/bauauftraege/5/abbrechen", Antwort::Leer(200));

    // The slash in the project name becomes an underscore, o/r to o_r, so that a project is one
    // folder level. The same path is used in the expected text and again for the check that the
    // folder is gone.
    const auto ablage = (fs::canonical(einstellungen) / "ablage/o_r/k").string();
    // Nothing is created at these two paths. reinigen only passes them on in its order, so the
    // test needs their text and not the folders.
    const auto w1 = (temp / "w1").string();
    const auto w2 = (temp / "w2").string();
    // The order of the cases matters. ablegen fills the store, holen copies from it and
    // ablage_entfernen empties it. geheimnis_senden must fail while pc2 is unconfirmed,
    // geheimnis_vertrauen then rejects a wrong fingerprint and accepts the right one, and only
    // after that may sending succeed. The approval likewise fails first with a code that differs
    // in one letter and then passes with blanks and lower case.
    Pruefe({
        {"ablegen", {{"pfad", "bau"}, {"name", "k"}, {"tage", "0"}}, "tage: ganze Zahl ab 1."},
        {"ablegen", {{"pfad", "bau"}, {"name", "k"}},
         "Abgelegt: k – 2 Datei(en), 9 B, auf pc1 (" + ablage + "), 30 Tage. Holen mit holen name=k."},
        {"holen", {{"name", "k"}, {"ziel", "geholt"}},
         "Geholt: k – 2 Datei(en) aus der Ablage dieses Rechners nach " + (chat / "geholt").string() +
             " (Prüfsumme stimmt)."},
        {"ablage_stand", JsonWert::object(), "Platz: pc1 9 B\nk: 2 Datei(en), 9 B auf pc1, bis 2026-02-01"},
        {"ablage_entfernen", {{"name", "k"}},
         "Entfernt: k auf allen Rechnern (die Helfer löschen die Dateien in ihrer nächsten Runde)."},
        {"aufnahmen", JsonWert::object(), "Angaben der Antragsteller, ungeprüft:\n7: neu-pc (linux), Code W4H-9TM, "
                                          "wartet auf Freigabe, ", true},
        {"aufnahme_freigeben", {{"id", "7"}, {"code", "W4H-9TX"}, {"rechte", "o/r=lesen"}},
         "Der Code passt nicht zu Antrag 7 – nicht freigegeben."},
        {"aufnahme_freigeben", {{"id", " 7 "}, {"code", " w4h-9tm "}, {"rechte", "o/r=lesen"}},
         "Freigegeben: neu-pc mit o/r=lesen. Die Einrichtung holt den Schlüssel selbst ab."},
        {"aufnahme_ablehnen", {{"id", "7"}, {"grund", "a & b"}}, "Antrag 7 abgelehnt."},
        {"aufraeumen_pruefen", JsonWert::object(),
         "2 Zweige, 1 nicht anfassen (aktive Chats). „darf weg“ heisst: nur löschen, wenn der Inhalt in main "
         "steckt.\nNICHT anfassen: claude/abcd1234/x (Worktree " + wt.string() +
             ") – Chat abcd1234 (pc2) ist aktiv: arbeitet\ndarf weg: claude/ffff0000/y – kein Chat im Steuerhof kennt ihn"},
        {"geheimnis_senden", {{"rechner", "pc2"}, {"datei", (temp / "geheim.pem").string()}},
         "pc2 ist hier nicht bestätigt (Fingerabdruck " + fingerabdruck + "); erst geheimnis_vertrauen."},
        {"geheimnis_vertrauen", {{"rechner", "pc2"}, {"fingerabdruck", "0000-0000-0000-0000"}},
         "Der Dienst nennt für pc2 den Fingerabdruck " + fingerabdruck +
             ", nicht 0000-0000-0000-0000 – nicht bestätigt."},
        {"geheimnis_vertrauen", {{"rechner", "pc2"}, {"fingerabdruck", "  " + klein + " "}},
         "pc2 bestätigt (" + fingerabdruck + ")."},
        {"geheimnis_senden", {{"rechner", "pc2"}, {"datei", (temp / "geheim.pem").string()}}, "Gesendet (", true},
        {"geheimnis_anfordern", {{"rechner", "pc2"}, {"quelle", "signatur"}, {"name", "a.pem"}}, "Angefordert (",
         true},
        {"geheimnis_stand", JsonWert::object(),
         "pc1 (dieser Rechner): " + modell::Geheimnisschutz::Fingerabdruck(eigene.Oeffentlich("pc1")) + "\npc2: " +
             fingerabdruck + " – bestätigt"},
        {"reinigen", {{"worktrees", w1 + "," + w2}},
         "Reinigungsauftrag 5 an pc1: 2 Ziel(e). Stand mit reinigung_stand 5."},
        {"reinigung_stand", JsonWert::object(),
         "1 offen, 1 warten auf gesperrte Dateien.\nNr 5 auf pc1: wartet auf gesperrte Dateien (angelegt ", true},
        {"reinigung_abbrechen", {{"nr", 5}},
         "Reinigungsauftrag 5 abgebrochen; der Helfer versucht es nicht mehr (spätestens beim nächsten Nachsehen, "
         "etwa 1 Minute). Bereits Gelöschtes bleibt gelöscht."},
    });

    // The store: both files registered with their digests, the key folder gone after the removal.
    const auto meldungen = dienst.Anfragen("PUT", "/api/ablage");
    // One registration per file. The first ablegen call, with tage=0, must not add any, as a
    // lifetime has to be at least one day.
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(JsonWert::parse(meldungen[0].Inhalt)["sha256"], shaA);
    EXPECT_EQ(JsonWert::parse(meldungen[1].Inhalt)["sha256"], shaB);
    EXPECT_EQ(attrappen::TempOrdner::Lies(chat / "geholt/b.txt"), "zwei!");
    EXPECT_FALSE(fs::exists(ablage));
    // A wrong code posts nothing; the approval carries the parsed rights; the reason is escaped.
    ASSERT_EQ(dienst.Anfragen("POST", "/api/aufnahmen/7/freigeben").size(), 1u);
    // The text "o/r=lesen" is split at the equals sign and the right is sent with the capitalised
    // name the service uses.
    EXPECT_EQ(Gesendet("/api/aufnahmen/7/freigeben")["rechte"], JsonWert({{"o/r", "Lesen"}}));
    // The reason travels in the query, where a bare & would end the value: "a & b" has to arrive
    // as a%20%26%20b or the service would read only its beginning.
    EXPECT_EQ(dienst.Anfragen("POST", "/api/aufnahmen/7/ablehnen")[0].Abfrage, "grund=a%20%26%20b");
    // The package that the stand-in received opens with pc2's key, bound to the transfer in the query.
    const auto pakete = dienst.Anfragen("POST", "/api/geheimnisse");
    // Exactly one, although geheimnis_senden was called twice: the attempt before the confirmation
    // must not have sent anything. The check also guards the access to pakete[0].
    ASSERT_EQ(pakete.size(), 1u);
    const auto& q = pakete[0];
    // The transfer data is rebuilt from the query alone, as the receiver would have to do it.
    // Every field belongs to what the package is opened with, so a new field in the transfer has
    // to be added here too.
    const modell::Geheimnis geheimnis{.Id = *q.Parameter("id"), .Von = *q.Parameter("von"), .An = *q.Parameter("an"),
                                      .Ziel = *q.Parameter("ziel"), .Name = *q.Parameter("name"),
                                      .Ueberschreiben = q.Parameter("ueberschreiben") == "true"};
    // The call gave only the path of the file; the name is its last part, without the folders.
    EXPECT_EQ(geheimnis.Name, "geheim.pem");
    const std::vector<std::uint8_t> paket(q.Inhalt.begin(), q.Inhalt.end());
    // Needs both sides: the receiver's private agreement key to open the package and pc1's public
    // signing key to check who sent it.
    const auto offen = modell::Geheimnisschutz::Entschluessele(paket, geheimnis, empfaenger.Vereinbarung(),
                                                              eigene.Oeffentlich("pc1").Signieren);
    EXPECT_EQ(std::string(offen.begin(), offen.end()), "GEHEIM");
    // The confirmation is stored on this computer, in the spelling published by the service and
    // not in the lower-case form that was typed.
    EXPECT_TRUE(attrappen::TempOrdner::Lies(einstellungen / "vertraut.json").find(fingerabdruck) != std::string::npos);
    // The clean-up order's input reads back as what the comma text named.
    const auto auftrag = Gesendet("/api/bauauftraege");
    // The order carries its input as a JSON text inside a JSON string, so it is taken out as a
    // string first and then parsed by the same class that the program's side of the format belongs
    // to.
    const auto eingabe = modell::Reinigung::Lies(auftrag["eingabe"].get<std::string>());
    ASSERT_TRUE(eingabe);
    // Must stay fatal: the next line reads the second target and would go out of range with fewer.
    ASSERT_EQ(eingabe->Ziele->size(), 2u);
    EXPECT_EQ((*eingabe->Ziele)[1]->Pfad, w2);
    EXPECT_EQ(auftrag["vorschrift"], "reinigen");
}

// Runs the build and AI tools. Most cases check a refusal or an empty list; bauen_auf is the one
// that sends a real build, as a git bundle.
TEST_F(UeberPipes, AlleBauwerkzeuge) {
    const std::string sha = plattform::Sha256Hex(std::string_view("inhalt"));
    // The architecture arrives as Arm64 and is expected as arm64 in the answer, so vorschriften
    // has to lower its case.
    dienst.Antworte("GET", "/api/angebote",
                    Antwort::Json(R"([{"rechner":"mac","system":"osx","architektur":"Arm64","vorschriften":["osx"]}])"));
    dienst.Antworte("POST", "/api/bauauftraege/buendel", Antwort::Json(R"({"nr":4})"));
    dienst.Antworte("POST", "/api/bauauftraege", Antwort::Text("osx nicht angeboten", 409));
    dienst.Antworte("GET", "/api/bauauftraege/4",
                    Antwort::Json(R"({"nr":4,"anRechner":"mac","vorschrift":"osx","zustand":"Fertig",)"
                                  R"("ergebnisse":[{"name":"a.zip","groesse":6,"sha256":")" + sha + R"("}]})"));
    dienst.Antworte("GET", "/api/bauauftraege/4/ergebnisse/a.zip", Antwort::Text("anders").MitKopfzeile("X-Sha256", sha));
    dienst.Antworte("POST", "/api/bauauftraege/4/abbrechen", Antwort::Json("{}"));
    dienst.Antworte("GET", "/api/werkzeuge", Antwort::Json("[]"));
    dienst.Antworte("GET", "/api/ki/freigaben", Antwort::Json("[]"));
    dienst.Antworte("POST", "/api/ki-vorrang", Antwort::Leer(403));
    // The order number is accepted as text and as a number: bau_stand passes "4", the others 4.
    // The 6 bytes of a.zip show as 0 KB, and the duration is a dash because the order carries no
    // times. ki_auftrag is strict about case, so "Frage" is refused although frage is valid.
    Pruefe({
        {"vorschriften", JsonWert::object(), "mac (osx/arm64): osx"},
        {"bauen_auf", {{"rechner", "mac"}, {"vorschrift", "osx"}}, "Bauauftrag 4 an mac angelegt (osx, Stand ", true},
        {"pruefen_auf", {{"rechner", "mac"}, {"vorschrift", "osx"}, {"stand", "abc1234"}},
         "Stand abc1234 ist hier unbekannt oder mehrdeutig – bitte den vollen Hash, einen Zweig oder ein Tag angeben."},
        {"bau_stand", {{"nr", "4"}}, "Bauauftrag 4: osx auf mac, Fertig, Dauer –.\n- a.zip (0 KB) (wartet auf Abholen; sofort mit ergebnis_holen)"},
        {"ergebnis_holen", {{"nr", 4}, {"ziel", "out"}},
         "Bauauftrag 4: osx auf mac, Fertig.\n- a.zip: Prüfsumme stimmt nicht – verworfen, liegt weiter im Dienst."},
        {"zweig_holen", {{"rechner", "mac"}, {"zweig", "main"}},
         "Ungültiger Zweig „main“ (nicht main, keine Referenz, nur A-Z a-z 0-9 . _ / -)."},
        {"faehigkeit_auftrag", {{"faehigkeit", "text-lokal"}, {"eingabe", "x"}},
         "Kein Rechner bietet die Fähigkeit text-lokal an."},
        {"ki_angebot", JsonWert::object(),
         "Noch kein Rechner hat seine KI gemeldet (die Helfer melden sie mit den Werkzeugen, alle 30 Minuten; ab "
         "Steuerhof 2.3.0.42)."},
        {"ki_auftrag", {{"auftrag", "x"}, {"art", "Frage"}}, "art ist frage oder arbeit."},
        {"ki_vorrang", {{"liste", "leer"}},
         "Nicht gesetzt: nur Admin darf die KI-Vorrang-Liste ändern (Verwaltung, Reiter „KI-Vorrang“)."},
        {"pruefung_beheben", {{"rechner", "mac"}, {"pruefung", "docker-laeuft"}},
         "mac kann nichts selbst beheben (Werkzeugpflege aus oder Fassung zu alt)."},
        {"bau_abbrechen", {{"nr", 4}},
         "Bauauftrag 4 abgebrochen; der Helfer beendet den Lauf beim nächsten Nachsehen (etwa 15 Sekunden)."},
    });
    // The commit is on no remote: it travelled as a bundle that git accepts.
    const auto buendel = dienst.Anfragen("POST", "/api/bauauftraege/buendel");
    ASSERT_EQ(buendel.size(), 1u);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // git reads it. Binary mode keeps the bytes unchanged on systems that translate line ends.
    std::ofstream(temp / "b.bundle", std::ios::binary) << buendel[0].Inhalt;
    // Runs inside the chat repository because verify also checks that the commits a bundle builds
    // on are present there.
    testgit::Git(chat, {"bundle", "verify", "-q", (temp / "b.bundle").string()});
    // A result may be deleted at the service only after a good download. With a wrong digest it
    // has to remain there, as the answer to ergebnis_holen promises.
    EXPECT_TRUE(dienst.Anfragen("DELETE", "/api/bauauftraege/4/ergebnisse/a.zip").empty());
}

// The developer-tool, release, version and foreign-build tools in one run, in a chat whose
// origin pushes to a real bare repository that has moved on beyond the chat's HEAD.
TEST_F(UeberPipes, GeraeteFassungenVersionenUndFremdbau) {
    const auto bare = std::filesystem::canonical(temp.Pfad()) / "o" / "r.git";
    std::filesystem::create_directories(bare.parent_path());
    testgit::Git(temp.Pfad(), {"init", "-q", "--bare", "-b", "main", bare.string()});
    // The project comes from the fetch address; pushes go to the bare repository.
    testgit::Git(chat, {"remote", "set-url", "--push", "origin", bare.string()});
    // Remembers the commit before the push. Git ends its output with a line break, which would
    // break both the reset below and the expected text; the copy into a string outlives the
    // temporary output.
    const auto alt = std::string(plattform::Text::Getrimmt(testgit::Git(chat, {"rev-parse", "HEAD"})));
    std::ofstream(chat / "neu.txt") << "neu";
    testgit::Git(chat, {"add", "neu.txt"});
    testgit::Git(chat, {"commit", "-q", "-m", "neu"});
    testgit::Git(chat, {"push", "-q", "origin", "main"});
    // Takes the chat back by one commit after the push, so the bare repository holds a commit that
    // HEAD lacks. That is the situation in which version_anmelden must refuse, naming the first
    // twelve characters of this older commit.
    testgit::Git(chat, {"reset", "-q", "--hard", alt});
    temp.Schreibe("chat/Steuerhof/Directory.Build.props",
                  "<VersionMajor>2</VersionMajor><MilestoneNumber>3</MilestoneNumber><TicketNumber>0</TicketNumber>"
                  "<FixNumber>0</FixNumber>");
    // The signature check at the end repeats this exact text. A signature covers bytes and not
    // meaning, so even an added space here has to be made there as well.
    temp.Schreibe("chat/steuerhof-werkzeuge.json", R"({"werkzeuge":[]})");
    // The signing key lies one level above the Steuerhof settings folder. Its public half is the
    // .pub.b64 file used for the check below.
    temp.Schreibe("config/Orvane/steuerhof-signatur.pem", attrappen::Testdatei("krypto/produkt-sec1.pem"));
    std::filesystem::create_directories(chat / "src");

    dienst.Antworte("GET", "/api/werkzeuge", Antwort::Json("[]"));
    dienst.Antworte("GET", "/api/angebote",
                    Antwort::Json(R"([{"rechner":"mac","system":"osx","architektur":"arm64","vorschriften":["osx"]}])"));
    // The 404 means a service without this path, and the tool has to explain that instead of
    // showing a bare status.
    dienst.Antworte("GET", "/api/geraete/quellen", Antwort::Leer(404));
    dienst.Antworte("GET", "/api/fassung/stand", Antwort::Json(R"({"ziele":[],"berichte":[]})"));
    dienst.Antworte("POST", "/api/versionen/ausliefern", Antwort::Json(R"({"art":"Ausliefern","text":"Bleibt dir."})"));
    dienst.Antworte("GET", "/api/versionen", Antwort::Json("[]"));
    // Shared by removing, activating and deactivating, which all fail because mac reported no
    // tools. werkzeug_installieren gives a different answer since its version "1..2" is malformed,
    // which is checked first.
    const std::string nimmtNicht = "mac nimmt keine Werkzeugaufträge an (in seiner steuerhof.json fehlt \"werkzeuge\").";
    Pruefe({
        {"werkzeuge_stand", JsonWert::object(), "Kein Rechner hat Werkzeuge gemeldet."},
        {"werkzeug_installieren", {{"rechner", "mac"}, {"werkzeug", "node"}, {"fassung", "1..2"}},
         "Ungültiges Werkzeug oder ungültige Fassung (z. B. node 22, dotnet-sdk 10.0.100 oder neueste)."},
        {"werkzeug_entfernen", {{"rechner", "mac"}, {"werkzeug", "node"}, {"fassung", "22.1.0"}}, nimmtNicht},
        {"werkzeug_aktivieren", {{"rechner", "mac"}, {"werkzeug", "node"}, {"fassung", "22.1.0"}}, nimmtNicht},
        {"werkzeug_deaktivieren", {{"rechner", "mac"}, {"werkzeug", "node"}, {"fassung", "22.1.0"}}, nimmtNicht},
        {"werkzeugquellen", JsonWert::object(),
         "Der Dienst kennt den Versionskatalog nicht (Steuerhof ab 2.3.0.119) oder gibt kein Recht."},
        {"werkzeugquelle_setzen", {{"werkzeug", "node"}, {"plattform", "win-x64"}},
         "erkennung und adresse fehlen (oder entfernen=ja)."},
        {"fassung_veroeffentlichen", JsonWert::object(), "Fassung 2.3.0.0 (aus dem Ordner des Chats, kein origin/main):\n- win-x64: kein Paket", true},
        {"fassung_ausrollen", {{"fassung", "2.3"}, {"rechner", "alle"}}, "Ungültige Fassung 2.3."},
        {"fassung_stand", JsonWert::object(), "Ziel alle: –\nNoch kein Wächter hat sich gemeldet."},
        {"werkzeuge_signieren", JsonWert::object(), "Signiert: steuerhof-werkzeuge.json.sig (Prüfsumme ", true},
        {"version_anmelden", {{"produkt", "P"}}, "ABGELEHNT: Dein Stand " + alt.substr(0, 12) + " enthält origin/main (", true},
        {"version_ausliefern", {{"produkt", "P"}}, "Bleibt dir."},
        {"version_erstellt", {{"produkt", "P"}, {"nummer", "2.4.32.0"}},
         "Zum Nachtragen commit angeben (Tag oder Hash der Fassung)."},
        {"version_stand", JsonWert::object(), "Noch keine Fassung beim Steuerhof angemeldet."},
        {"fassung_anstoss", {{"produkt", "P"}, {"art", "bald"}}, "art: automatisch, dringend oder aus."},
        {"fremd_bauen", {{"quelle", "src"}, {"ziel", "osx-arm64"}, {"art", "cmake"}, {"zeitlimit", "neunzig"}},
         "zeitlimit: Minuten als Zahl."},
    });
    // The three refused calls, fremd_bauen with a time limit in words, fassung_ausrollen with the
    // two-part version 2.3 and version_anmelden with an outdated commit, must stop before anything
    // is posted.
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/bauauftraege").empty());
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/fassung/ziel").empty());
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/versionen/anmelden").empty());
    // Getrimmt removes the line break at the end of the key file, which is not part of the Base64
    // text.
    EXPECT_TRUE(modell::Katalogsignatur::Pruefe(
        R"({"werkzeuge":[]})", attrappen::TempOrdner::Lies(chat / "steuerhof-werkzeuge.json.sig"),
        plattform::Text::Getrimmt(attrappen::Testdatei("krypto/produkt-sec1.pub.b64"))));
}

// tools/list of the full server names the tools of the store, secret, admission and clean-up
// classes once each.
TEST_F(UeberPipes, WerkzeuglisteNenntAlle) {
    // A run of its own, with a single request and no handshake before it; tools/list has to be
    // answered all the same. No session id is set either, so the list must not depend on one.
    const auto ergebnis = plattform::Prozess::Laufe({
        .Programm = orvane::orte::McpProgramm,
        .Ordner = chat,
        .Umgebung = {{"XDG_CONFIG_HOME", (temp / "config").string()}, {"HOME", temp.Pfad().string()}},
        .Eingabe = R"({"jsonrpc":"2.0","id":1,"method":"tools/list","params":{}})" "\n",
        .Zeitlimit = std::chrono::seconds(30),
    });
    ASSERT_EQ(ergebnis.Code, 0) << ergebnis.Fehler;
    std::vector<std::string> namen;
    // The whole output is parsed as one document. That works only while exactly one answer is
    // written; a second request in the input would need the output split into lines, as Pruefe
    // does.
    const auto liste = JsonWert::parse(ergebnis.Ausgabe);
    for (const auto& w : liste["result"]["tools"]) namen.push_back(w["name"].get<std::string>());
    EXPECT_GE(namen.size(), 15u) << ergebnis.Ausgabe.substr(0, 300);
    // A count of exactly one finds both a tool that was never registered and one registered by two
    // classes. A new tool in these groups has to be added by hand, as names outside this list are
    // not reported.
    for (const char* name : {"ablegen", "holen", "ablage_stand", "ablage_entfernen", "aufnahmen", "aufnahme_freigeben",
                             "aufnahme_ablehnen", "aufraeumen_pruefen", "geheimnis_anfordern", "geheimnis_senden",
                             "geheimnis_stand", "geheimnis_vertrauen", "reinigen", "reinigung_stand",
                             "reinigung_abbrechen", "vorschriften", "bauen_auf", "pruefen_auf", "bau_stand",
                             "ergebnis_holen", "zweig_holen", "faehigkeit_auftrag", "ki_angebot", "ki_auftrag", "ki_vorrang",
                             "pruefung_beheben", "bau_abbrechen", "werkzeuge_stand", "werkzeug_installieren",
                             "werkzeug_entfernen", "werkzeug_aktivieren", "werkzeug_deaktivieren", "werkzeugquellen",
                             "werkzeugquelle_setzen", "fassung_veroeffentlichen", "fassung_ausrollen", "fassung_stand",
                             "werkzeuge_signieren", "version_anmelden", "version_ausliefern", "version_erstellt",
                             "version_stand", "fassung_anstoss", "fremd_bauen"})
        EXPECT_EQ(std::count(namen.begin(), namen.end(), name), 1) << name;
}

// Runs the tools for roadmap, tickets, quotas, distribution rules and wishes. Several of them only
// pass on what the service says, so short bodies such as K, R, S and W are enough to show which
// path each tool used.
TEST_F(UeberPipes, AlleRoadmapUndWunschwerkzeuge) {
    const JsonWert aufgabe = {{"projekt", "o/r"}, {"bereich", "Tesmaro"}, {"etappe", "4"}, {"kennung", "4a"},
                              {"titel", "Knopf"}, {"stand", "Offen"}, {"reihenfolge", 1}, {"verweis", nullptr}};
    dienst.Antworte("GET", "/api/aufgaben", Antwort::Json(JsonWert::array({aufgabe}).dump()));
    dienst.Antworte("GET", "/api/roadmap/bild", Antwort::Json(R"({"projekt":"o/r","etappen":[{"etappe":"4","titel":"4 Anfang"}]})"));
    dienst.Antworte("POST", "/api/aufgaben", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/roadmap/meilenstein", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/aufgaben/entfernen", Antwort::Leer(200));
    // The text ends with a line break, and the empty piece after it counts as a line: "R\n" is
    // reported as 2 Zeilen.
    dienst.Antworte("GET", "/api/roadmap", Antwort::Text("R\n"));
    dienst.Antworte("POST", "/api/tickets", Antwort::Json(R"({"kennung":"4.1"})"));
    // The body is a JSON string including its quotes, and the answer must show the word without
    // them. The same holds for the other bodies written with escaped quotes, while plain text such
    // as Auftrag passes unchanged.
    dienst.Antworte("POST", "/api/zerlegen", Antwort::Text("\"gestartet\""));
    dienst.Antworte("GET", "/api/tickets/text", Antwort::Text("Auftrag"));
    dienst.Antworte("POST", "/api/meldungen/antwort", Antwort::Text("\"ok\""));
    dienst.Antworte("GET", "/api/kontingente", Antwort::Json("[]"));
    dienst.Antworte("POST", "/api/kontingente/auskunft", Antwort::Leer(200));
    dienst.Antworte("GET", "/api/analyst/kennzahlen", Antwort::Text("K"));
    dienst.Antworte("GET", "/api/analyst/regeln", Antwort::Text("R"));
    dienst.Antworte("GET", "/api/verteiler/stand", Antwort::Text("S"));
    dienst.Antworte("GET", "/api/verteiler/warum", Antwort::Text("W"));
    // The tool replaces this refusal by the right that the key lacks; the body x must not appear.
    dienst.Antworte("POST", "/api/analyst/aendern", Antwort::Text("x", 403));
    dienst.Antworte("POST", "/api/analyst/zuruecknehmen", Antwort::Text("\"zurück\""));
    // Accepted here, so steuerhof_wunsch can report a new chat on pc1. The conversation test
    // covers the refused start with a 403 on the same path.
    dienst.Antworte("POST", "/api/befehle", Antwort::Leer(200));
    dienst.Antworte("GET", "/api/dringlichkeit", Antwort::Json(R"({"zeilen":[]})"));
    dienst.Antworte("POST", "/api/pausen/aufheben", Antwort::Text("\"aufgehoben\""));

    // The test puts no roadmap.md here, so both reading tools report the missing file.
    // roadmap_ausgeben writes to a different name in the same folder and does not turn that file
    // into an input.
    const std::string docs = (chat / "Tesmaro/docs").string();
    Pruefe({
        {"roadmap_lesen", {{"bereich", "Tesmaro"}}, "4 Anfang: 0/1 fertig; offen: 4a Knopf"},
        {"roadmap_titel", {{"bereich", "Tesmaro"}, {"etappe", "L5"}, {"titel", "CJK"}}, "L5: „L5 CJK“."},
        {"roadmap_setzen", {{"aufgabe", "4a"}, {"stand", "fertig"}}, "4a: fertig."},
        {"roadmap_neu", {{"bereich", "Tesmaro"}, {"etappe", "4"}, {"aufgabe", "4b"}, {"titel", "Neu"}},
         "Eingetragen: 4b (Tesmaro, 4)."},
        {"naechste_kennung", {{"bereich", "Tesmaro"}, {"etappe", "4"}},
         "Nächste freie Kennung in Tesmaro 4: 4b – geprüft: Steuerhof (1 Aufgaben), roadmap.md auf origin/main nicht "
         "lesbar."},
        {"roadmap_entfernen", {{"aufgabe", "4a"}}, "Entfernt: 4a."},
        {"roadmap_einlesen", {{"bereich", "Tesmaro"}}, "Keine Datei Tesmaro/docs/roadmap.md."},
        {"roadmap_ausgeben", {{"bereich", "Tesmaro"}},
         "Geschrieben: " + docs + "/roadmap-steuerhof.md (2 Zeilen). Zum Committen bereit."},
        {"roadmap_uebersicht_einlesen", {{"bereich", "Tesmaro"}}, "Keine Datei Tesmaro/docs/roadmap.md."},
        {"ticket_neu",
         {{"bereich", "Tesmaro"}, {"etappe", "4"}, {"titel", "T"}, {"art", "arbeit"}, {"beschreibung", "B"}},
         "Ticket 4.1 angelegt."},
        {"zerlegen", {{"bereich", "Tesmaro"}, {"etappe", "4"}, {"direkt", true}}, "gestartet"},
        {"ticket_stand", {{"aufgabe", "4.1"}}, "Auftrag"},
        {"meldung_anhang", {{"aufgabe", "FM.1"}},
         "Zu FM.1 gibt es keine freigegebene Meldung (oder der Steuerhof-Dienst ist älter)."},
        {"meldung_antworten", {{"aufgabe", "FM.1"}, {"text", "Behoben."}}, "ok"},
        {"kontingent", JsonWert::object(), "Keine KI mit Kontingent bekannt."},
        {"kontingent_melden", {{"ki", "claude"}, {"prozent_woche", "33,5 %"}, {"ruecksetzung", "2026-11-17T21:00+01:00"}},
         "Eingetragen: claude Woche 33.5 %."},
        {"kennzahlen", {{"tage", "30"}}, "K"},
        {"verteiler_regeln", JsonWert::object(), "R"},
        {"verteiler_stand", JsonWert::object(), "S"},
        {"warum_nicht", {{"aufgabe", "4.1"}}, "W"},
        {"verteiler_aendern", {{"schluessel", "ausfaelle"}, {"wert", "2"}, {"begruendung", "b"}},
         "Dafür braucht der Schlüssel das Recht steuern."},
        {"zuruecknehmen", {{"nr", "#3"}, {"begruendung", "b"}}, "zurück"},
        {"steuerhof_wunsch", {{"titel", "T"}, {"beschreibung", "B"}},
         "Eingetragen: SW.1. Ein neuer Chat auf pc1 setzt ihn um – arbeite weiter."},
        {"dringlichkeit", JsonWert::object(), "Nichts ist dringend."},
        {"pausieren", {{"ziel", "alle"}, {"grund", "g"}},
         "Pausen: der Steuerhof-Dienst ist älter (ab der nächsten Fassung)."},
        {"fortsetzen", {{"nr", "#7"}}, "aufgehoben"},
        {"wunsch_chat", JsonWert::object(), "Eingetragen: Wünsche in o/r gehen an Chat 0123abcd auf pc1."},
    });
    // The input was "33,5 %": the comma counts as the decimal sign, the percent sign and the blank
    // are dropped, and a number is sent, not a text.
    EXPECT_EQ(Gesendet("/api/kontingente/auskunft")["prozentWoche"], 33.5);
    // The call gave no duration, so 60 is the default. No answer is set for this path, yet the
    // request is recorded, which lets the body be checked although the tool reports an older
    // service.
    EXPECT_EQ(Gesendet("/api/pausen")["minuten"], 60);
}

}  // namespace
}  // namespace orvane::mcp
