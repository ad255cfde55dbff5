/*
 * Runs the task, message, test-run and merge tools against a scripted service and a real git clone
 * in a temporary folder, then checks the answer text and the JSON that was posted. A test first
 * scripts the replies in dienst, builds the tools with Werkzeuge, calls them by name through Rufe
 * and reads the recorded bodies with Gesendet. Commits and file changes in klon are the second
 * input, because several tools decide by what origin/main or the working tree holds. gtest builds
 * a new fixture for each test, so replies, requests and repositories do not carry over.
 */
#include "mcp/werkzeuge/SteuerhofWerkzeuge.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "mcp/werkzeuge/FertigZweig.h"
#include "mcp/werkzeuge/Kontexthinweis.h"
#include "mcp/werkzeuge/SchonErledigt.h"
#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "plattform/Json.h"
#include "plattform/Text.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/Testdaten.h"
#include "tests/kunde/GitTestRepo.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using plattform::JsonWert;
namespace fs = std::filesystem;

// The first eight characters, 01234567, form the address chat:01234567 that
// NachrichtenZeigenDieLetzten15 uses for this chat.
constexpr std::string_view Sitzung = "0123456789abcdef";

// A bare origin whose main holds the roadmap of the area UI and a commit naming UI.7, and the
// chat's clone of it.
class Steuerhof : public ::testing::Test {
protected:
    // The members are ready before this body runs, so basis and klon can be used here. The bare
    // origin has to exist before the push at the end fills its main.
    Steuerhof() {
        testgit::Git(basis, {"init", "-q", "--bare", "-b", "main", (basis / "origin.git").string()});
        testgit::NeuesRepo(klon, (basis / "origin.git").string());
        fs::create_directories(klon / "UI/docs");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // git add reads it. Tests rely on UI.3 being marked fertig here.
        std::ofstream(klon / "UI/docs/roadmap.md")
            << "# UI\n\n| Kennung | Titel | Stand |\n|---|---|---|\n| **UI.3** | Knopf | fertig |\n"
               "| UI.8 | Liste | offen |\n";
        testgit::Git(klon, {"add", "."});
        testgit::Git(klon, {"commit", "-q", "-m", "Roadmap"});
        // commit -am stages tracked files only, so this has to change a file that NeuesRepo
        // already committed; a new file name would leave nothing to commit.
        std::ofstream(klon / "liesmich.txt") << "neu\n";
        testgit::Git(klon, {"commit", "-q", "-am", "Fix UI.7 Knopf"});
        testgit::Git(klon, {"push", "-q", "origin", "main"});
        testgit::Git(klon, {"fetch", "-q", "origin"});
        // The call is static, so what it resets outlives one fixture. The test that expects
        // exactly one fetch needs a start without remembered ones.
        SchonErledigt::VergissAbrufe();
    }

    // Passing std::nullopt gives tools whose chat has no known session. The lambdas copy the
    // session and the root path, because they are called after this function has returned.
    SteuerhofWerkzeuge Werkzeuge(std::optional<std::string> sitzung = std::string(Sitzung)) {
        ChatOrt ort{.Projekt = [](std::stop_token) { return std::optional<std::string>("o/r"); },
                    .Sitzung = [sitzung](std::stop_token) { return sitzung; },
                    .Rechner = "pc1",
                    .Ordner = klon.string()};
        const auto wurzel = klon.string();
        return SteuerhofWerkzeuge(kunde, ort, [wurzel](std::stop_token) { return std::optional(wurzel); });
    }

    // An omitted argument is JSON null and is turned into an empty object before the call. An
    // unknown tool name records a failure and returns an empty string, so the test goes on but
    // cannot pass.
    static std::string Rufe(const SteuerhofWerkzeuge& w, std::string_view name, const JsonWert& argumente = {}) {
        for (const auto& werkzeug : w.Alle()) {
            if (werkzeug.Name == name) return werkzeug.Lauf(argumente.is_null() ? JsonWert::object() : argumente, {});
        }
        ADD_FAILURE() << "kein Werkzeug " << name;
        return {};
    }

    // Index i counts the POST requests to this path from zero. Asking for one that was not sent
    // gives JSON null instead of reading past the end.
    JsonWert Gesendet(std::string_view pfad, std::size_t i = 0) const {
        const auto anfragen = dienst.Anfragen("POST", pfad);
        if (anfragen.size() <= i) return nullptr;
        return plattform::Json::Lies(anfragen[i].Inhalt);
    }

    // The values go into the JSON unescaped, so they must not contain quotes or backslashes. Area
    // and stage are both UI, which is why an answer reads "UI.7 (UI, UI): Titel UI.7".
    static std::string Aufgabe(std::string_view kennung, std::string_view stand = "Offen") {
        return R"({"projekt":"o/r","bereich":"UI","etappe":"UI","kennung":")" + std::string(kennung) +
               R"(","titel":"Titel )" + std::string(kennung) + R"(","stand":")" + std::string(stand) +
               R"(","reihenfolge":0,"verweis":null})";
    }

    // The order of these members matters: basis reads temp, klon reads basis, and kunde needs the
    // address of dienst. canonical resolves links in the temporary path, so that paths in answers
    // can be compared as text.
    attrappen::TempOrdner temp;
    const fs::path basis = fs::canonical(temp.Pfad());
    const fs::path klon = basis / "klon";
    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKundeMcp> kunde = std::make_shared<kunde::DienstKundeMcp>(dienst.Adresse(), "k");
};

// The comparison covers names, descriptions, schemas and their order, so a change to one of them
// needs the same change in the golden file. The count is asserted first and ends the test before
// the long text comparison.
TEST_F(Steuerhof, ListeStimmtMitDerGoldenenDatei) {
    const auto w = Werkzeuge();
    JsonWert liste = JsonWert::array();
    for (const auto& werkzeug : w.Alle()) {
        EXPECT_FALSE(werkzeug.ImmerGeladen);
        liste.push_back({{"name", werkzeug.Name}, {"description", werkzeug.Beschreibung},
                         {"inputSchema", werkzeug.Schema}});
    }
    ASSERT_EQ(liste.size(), 25u);
    EXPECT_EQ(liste.dump(2) + "\n", attrappen::Testdatei("mcp/steuerhof-werkzeuge.json"));
}

// The service offers UI.3, the roadmap on origin/main calls it done, so the tool posts it as
// Fertig and asks again; the 204 then ends the search. The replies must come in sequence, since a
// fixed reply would offer UI.3 again.
TEST_F(Steuerhof, NaechsteAufgabeUeberspringtWasDieRoadmapFertigNennt) {
    dienst.AntworteNacheinander("GET", "/api/aufgaben/naechste",
                                {Antwort::Json(Aufgabe("UI.3")), Antwort::Leer(204)});
    dienst.Antworte("POST", "/api/aufgaben", Antwort::Leer(200));
    const auto w = Werkzeuge();
    EXPECT_EQ(Rufe(w, "naechste_aufgabe", {{"bereich", "UI"}}),
              "Keine freie Aufgabe eingetragen im Bereich UI.\nÜbersprungen, schon auf main erledigt (im Steuerhof "
              "als fertig nachgetragen): UI.3 (laut UI/docs/roadmap.md auf origin/main erledigt).");
    EXPECT_EQ(Gesendet("/api/aufgaben")["stand"], "Fertig");
    EXPECT_EQ(dienst.Anfragen("GET", "/api/aufgaben/naechste")[0].Ziel.find("sitzung=0123456789abcdef") !=
                  std::string::npos,
              true);
}

// UI.7 is missing from the roadmap and is named only by a commit subject. That is a hint and no
// proof, so the task is still offered with a warning and nothing is posted.
TEST_F(Steuerhof, NaechsteAufgabeWarntBeiEinemCommitUndHoltNurEinmal) {
    // Created after the fixture's own fetch, so the count of one belongs to the two tool calls
    // below: the second call reuses what the first one fetched.
    testgit::GitZaehler zaehler(temp);
    dienst.Antworte("GET", "/api/aufgaben/naechste", Antwort::Json(Aufgabe("UI.7")));
    const auto w = Werkzeuge();
    const auto antwort = Rufe(w, "naechste_aufgabe");
    EXPECT_TRUE(antwort.starts_with("UI.7 (UI, UI): Titel UI.7")) << antwort;
    EXPECT_NE(antwort.find("\nACHTUNG: vielleicht schon erledigt – Commit "), std::string::npos) << antwort;
    EXPECT_NE(antwort.find("Fix UI.7 Knopf auf origin/main nennt UI.7. Erst nachsehen, dann übernehmen."),
              std::string::npos);
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/aufgaben").empty());
    Rufe(w, "naechste_aufgabe");
    EXPECT_EQ(zaehler.Aufrufe("fetch"), 1);
}

// An identifier counts only where it stands alone. A further digit or letter (UI.31, UI.3a), a
// further part (UI.3.1) or a prefix (xUI.3, v-UI.3) makes it another one, while the full stop of a
// sentence after UI.3 does not.
TEST_F(Steuerhof, SchonErledigtErkenntNurGanzeKennungen) {
    const std::string_view log = "a1 Fix UI.3 Knopf";
    EXPECT_EQ(SchonErledigt::AusCommits(log, "UI.3"), "a1 Fix UI.3 Knopf");
    for (const auto* betreff : {"a1 UI.31 x", "a1 UI.3a", "a1 xUI.3", "a1 UI.3.1", "a1 v-UI.3"}) {
        EXPECT_FALSE(SchonErledigt::AusCommits(std::string_view(betreff), "UI.3")) << betreff;
    }
    EXPECT_TRUE(SchonErledigt::AusCommits(std::string_view("a1 Ende UI.3."), "UI.3"));
    EXPECT_TRUE(SchonErledigt::AusCommits(std::string_view("a1 A.1 da"), "A.1"));
    // Without a dot the identifier is not searched for, even though the subject holds exactly the
    // same text.
    EXPECT_FALSE(SchonErledigt::AusCommits(std::string_view("a1 A1 da"), "A1"));
    // The roadmap row carries the bare number 7, which matches App-7 through the part after the
    // hyphen. With nothing before the hyphen, as in -7, the same row must not match.
    modell::Aufgabe app{.Projekt = "o/r", .Bereich = "X", .Etappe = "X", .Kennung = "App-7"};
    EXPECT_TRUE(SchonErledigt::InRoadmap("| 7 | Ding | fertig |", app));
    app.Kennung = "-7";
    EXPECT_FALSE(SchonErledigt::InRoadmap("| 7 | Ding | fertig |", app));
}

// The text "true" does not count as consent to take over a task: false is sent, and the 409 reply
// is turned into the BELEGT answer. The unreadable time "bad" appears as a question mark.
TEST_F(Steuerhof, UebernehmenBelegtFertigUndSchonErledigt) {
    dienst.Antworte("GET", "/api/aufgaben", Antwort::Json("[" + Aufgabe("6s.3") + "," + Aufgabe("6s.4", "Fertig") + "]"));
    dienst.Antworte("POST", "/api/aufgaben/uebernehmen",
                    Antwort::Json(R"({"kurz":"abcd1234","rechner":"pc2","zustand":"arbeitet","seit":"bad"})", 409));
    const auto w = Werkzeuge();
    EXPECT_EQ(Rufe(w, "uebernehmen", {{"aufgabe", "6s.3"}, {"trotzdem", "true"}}),
              "BELEGT: 6s.3 gehört Chat abcd1234 (pc2), Zustand arbeitet, seit ?.\nNicht anfangen. Ist er still: "
              "noch_dran fragen; erst ohne Antwort mit trotzdem=true übernehmen.");
    EXPECT_EQ(Gesendet("/api/aufgaben/uebernehmen")["trotzdem"], false);

    // 6s.4 is already Fertig in the service's own list, so the tool stops before it starts git or
    // sends a request. The one recorded POST is from the call for 6s.3.
    testgit::GitZaehler zaehler(temp);
    const auto fertig = Rufe(w, "uebernehmen", {{"aufgabe", "6s.4"}});
    EXPECT_TRUE(fertig.starts_with("SCHON ERLEDIGT? 6s.4: im Steuerhof schon fertig.\nNicht anfangen:")) << fertig;
    EXPECT_EQ(zaehler.Aufrufe(), 0);
    EXPECT_EQ(dienst.Anfragen("POST", "/api/aufgaben/uebernehmen").size(), 1u);
}

// Here trotzdem is a real boolean. The tool cuts "6s.3 Titel" down to 6s.3 and says so, then adds
// the service's hint and the open question that belongs to this task.
TEST_F(Steuerhof, UebernehmenErfolgZeigtHinweisUndFragen) {
    dienst.Antworte("GET", "/api/aufgaben", Antwort::Json("[" + Aufgabe("6s.3") + "]"));
    dienst.Antworte("POST", "/api/aufgaben/uebernehmen", Antwort::Json(R"({"hinweis":"Los."})"));
    dienst.Antworte("GET", "/api/fragen", Antwort::Json(R"([{"nr":4,"text":"Wie?","stand":"WartetAufUlbo","aufgabe":"6s.3"}])"));
    const auto w = Werkzeuge();
    EXPECT_EQ(Rufe(w, "uebernehmen", {{"aufgabe", "6s.3 Titel"}, {"trotzdem", true}}),
              "Übernommen: 6s.3. (Kennung aus „6s.3 Titel“; bei fertig/melden 6s.3 nennen.)\nLos.\nFragen an Ulbo zu "
              "dieser Aufgabe:\n#4 wartet auf Ulbo (6s.3): Wie?");
}

// The new branch has no commit beyond origin/main, so the task is closed with main as branch, a
// null commit and ohneZweig true. In the list of further tasks null is dropped and the number 5
// becomes text, giving "UI.9, 5".
TEST_F(Steuerhof, FertigEntscheidetNachDenEigenenCommits) {
    dienst.Antworte("POST", "/api/aufgaben/fertig", Antwort::Json(R"({"weitere":["UI.9",null,5]})"));
    testgit::Git(klon, {"checkout", "-q", "-b", "arbeit"});
    const auto w = Werkzeuge(std::nullopt);
    EXPECT_EQ(Rufe(w, "fertig", {{"aufgabe", "UI.8"}}),
              "UI.8: fertig.\nZweig arbeit hat keinen eigenen Commit gegenüber origin/main: ohne Review "
              "abgeschlossen.\nDu hältst noch: UI.9, 5. Arbeitest du nicht daran (nie selbst übernommen, Kontext zu "
              "alt): freigeben je Aufgabe oder ruhestand für alle – sonst weckt dich der Steuerhof dafür.");
    const auto ohne = Gesendet("/api/aufgaben/fertig");
    EXPECT_EQ(ohne["zweig"], "main");
    EXPECT_TRUE(ohne["commit"].is_null());
    EXPECT_EQ(ohne["ohneZweig"], true);

    std::ofstream(klon / "neu.txt") << "x\n";
    testgit::Git(klon, {"add", "."});
    testgit::Git(klon, {"commit", "-q", "-m", "UI.8 gebaut"});
    // "Ja " counts as yes despite the capital and the blank, but now contradicts the commit just
    // made. The refusal sends nothing, so the next accepted call is recorded at index 1.
    const auto abgewiesen = Rufe(w, "fertig", {{"aufgabe", "UI.8"}, {"ohne_zweig", "Ja "}});
    EXPECT_TRUE(abgewiesen.starts_with("Nicht gesetzt: ohne_zweig, aber Commit „")) << abgewiesen;
    EXPECT_EQ(dienst.Anfragen("POST", "/api/aufgaben/fertig").size(), 1u);

    Rufe(w, "fertig", {{"aufgabe", "UI.8"}});
    const auto mit = Gesendet("/api/aufgaben/fertig", 1);
    EXPECT_EQ(mit["zweig"], "arbeit");
    // 40 characters are a full SHA-1 hash, so the commit is not sent shortened.
    EXPECT_EQ(mit["commit"].get<std::string>().size(), 40u);
    EXPECT_EQ(mit["ohneZweig"], false);
}

// The hint begins at 150000 tokens; below that, or without a count, the text is empty. Thousands
// are cut and not rounded: 152999 gives 152, where rounding would give 153.
TEST_F(Steuerhof, KontexthinweisAbDerSchwelle) {
    EXPECT_EQ(Kontexthinweis::Fuer(149999), "");
    EXPECT_EQ(Kontexthinweis::Fuer(std::nullopt), "");
    EXPECT_TRUE(Kontexthinweis::Fuer(150000).starts_with("\nKontext dieses Chats: 150 Tsd. Tokens"));
    EXPECT_TRUE(Kontexthinweis::Fuer(150999).starts_with("\nKontext dieses Chats: 150 Tsd. Tokens"));
    EXPECT_TRUE(Kontexthinweis::Fuer(152999).starts_with("\nKontext dieses Chats: 152 Tsd. Tokens"));
}

// A message that is too long is shortened: 501 characters become 499 plus the ellipsis, so 500 in
// all, although the ellipsis takes three bytes in UTF-8. A handover of 6001 characters is refused
// instead, and so are numbers that are not plain digits. These refusals send nothing, which leaves
// melden as the single request.
TEST_F(Steuerhof, GrenzenDerTexteOhneAnfrage) {
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(200));
    const auto w = Werkzeuge();
    EXPECT_EQ(Rufe(w, "melden", {{"text", std::string(501, 'x')}}), "Gemeldet.");
    const auto stapel = Gesendet("/api/zeichen");
    EXPECT_EQ(stapel["zeichen"][0]["daten"]["text"], std::string(499, 'x') + "…");
    EXPECT_EQ(stapel["art"], "claude");

    EXPECT_EQ(Rufe(w, "uebergabe", {{"aufgabe", "6s.3"}, {"text", std::string(6001, 'y')}}),
              "Zu lang (6001 Zeichen, höchstens 6000): kürzen, Fertiges steht in Git.");
    EXPECT_EQ(Rufe(w, "frage_antworten", {{"nr", "12a"}, {"text", "x"}}), "nr: die Nummer der Frage, z. B. 12.");
    EXPECT_EQ(Rufe(w, "frage_antworten", {{"nr", "-12"}, {"text", "x"}}), "nr: die Nummer der Frage, z. B. 12.");
    EXPECT_EQ(dienst.Anfragen().size(), 1u);
}

// New identifiers continue after the highest number, compared as numbers: 12 beats 3 and AU.x is
// ignored, so "A;B" becomes AU.13 and AU.14. Compared as text, AU.3 would be the highest.
TEST_F(Steuerhof, WartenAufLegtAufloesendeAufgabenAn) {
    dienst.Antworte("GET", "/api/aufgaben",
                    Antwort::Json("[" + Aufgabe("AU.3") + "," + Aufgabe("AU.12") + "," + Aufgabe("AU.x") + "]"));
    dienst.Antworte("POST", "/api/aufgaben", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/aufgaben/zusatz", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(200));
    const auto w = Werkzeuge();
    const auto antwort = Rufe(w, "warten_auf", {{"aufgabe", "UI.8"}, {"neu", "A;B"}, {"grund", "blockiert"}});
    EXPECT_TRUE(antwort.starts_with("UI.8 wartet auf AU.13, AU.14 (neu angelegt: AU.13, AU.14).\nBeende jetzt"))
        << antwort;
    EXPECT_EQ(Gesendet("/api/aufgaben", 0)["titel"], "A");
    EXPECT_EQ(Gesendet("/api/aufgaben", 1)["kennung"], "AU.14");
    EXPECT_EQ(Gesendet("/api/aufgaben/zusatz")["braucht"], JsonWert::parse(R"(["AU.13","AU.14"])"));
    // The .EXE ending is removed before the lookup. A process that does not run gives nothing to
    // wait for, so the tool says so.
    EXPECT_EQ(Rufe(w, "warten_auf", {{"aufgabe", "UI.8"}, {"prozess", "gibtsnicht42.EXE"}, {"grund", "g"}}),
              "gibtsnicht42 läuft auf pc1 nicht – darauf musst du nicht warten.");
    EXPECT_TRUE(Rufe(w, "warten_auf", {{"aufgabe", "UI.8"}, {"grund", "g"}}).starts_with("Nichts zu warten: "));
}

// An untracked file does not stop the run from being recorded, while a changed tracked file does.
// The arguments are read leniently: " t/a " is trimmed, "Ja" means green and the count -3 becomes
// 0.
TEST_F(Steuerhof, TestsMerkenNurBeiSauberemBaum) {
    dienst.Antworte("POST", "/api/testlaeufe", Antwort::Leer(200));
    const auto w = Werkzeuge();
    std::ofstream(klon / "unverfolgt.txt") << "x\n";
    const auto gemerkt = Rufe(w, "tests_merken", {{"ziel", " t/a "}, {"gruen", "Ja"}, {"bestanden", "-3"}});
    EXPECT_TRUE(gemerkt.starts_with("Gemerkt: t/a grün auf ")) << gemerkt;
    const auto lauf = Gesendet("/api/testlaeufe");
    EXPECT_EQ(lauf["gruen"], true);
    EXPECT_EQ(lauf["bestanden"], 0);
    std::ofstream(klon / "liesmich.txt") << "geändert\n";
    EXPECT_EQ(Rufe(w, "tests_merken", {{"ziel", "t/a"}, {"gruen", "true"}}),
              "Nicht gemerkt: der Arbeitsbaum hat Änderungen – erst committen, dann testen und merken.");
}

// Twenty targets give 14 lines, so the output is capped. For t0 the red run comes first in the
// list and counts as the latest, and the green one after it is added to the same line.
TEST_F(Steuerhof, TestsStandJeTestprojekt) {
    std::string liste = "[";
    for (int i = 0; i < 20; ++i) {
        liste += std::string(i ? "," : "") + R"({"projekt":"o/r","commit":")" + std::string(40, 'b') +
                 R"(","ziel":"t)" + std::to_string(i) + R"(","gruen":false,"fehler":3,"rechner":"pc2"})";
    }
    liste += R"(,{"projekt":"o/r","commit":")" + std::string(40, 'c') +
             R"(","ziel":"t0","gruen":true,"fehler":0,"rechner":"pc2"}])";
    dienst.Antworte("GET", "/api/testlaeufe", Antwort::Json(liste));
    const auto stand = Werkzeuge().TestsStandAsync(std::nullopt, {});
    const auto zeilen = plattform::Text::Teile(stand, '\n');
    ASSERT_EQ(zeilen.size(), 14u);
    // The commit made of c characters does not exist in the clone, so git cannot tell what changed
    // since and the line says unknown.
    EXPECT_EQ(zeilen[0], "t0: zuletzt ROT (3) auf bbbbbbbbb; grün auf ccccccccc (pc2), seither geändert: unbekannt "
                         "(Commit hier nicht vorhanden)");
    EXPECT_EQ(zeilen[1], "t1: zuletzt ROT (3) auf bbbbbbbbb");
}

TEST_F(Steuerhof, GeaendertSeitNimmtNurCommits) {
    const auto w = Werkzeuge();
    // Keeps the 40 characters of the hash and drops the line break that git prints after it.
    const auto head = testgit::Git(klon, {"rev-parse", "HEAD"}).substr(0, 40);
    fs::create_directories(klon / "src");
    std::ofstream(klon / "src/a.cs") << "a\n";
    testgit::Git(klon, {"add", "."});
    testgit::Git(klon, {"commit", "-q", "-m", "a"});
    std::ofstream(klon / "liesmich.txt") << "anders\n";
    EXPECT_EQ(w.GeaendertSeitAsync(head), "Wurzel, src");
    // A value that git would read as an option never reaches it.
    EXPECT_FALSE(w.GeaendertSeitAsync("--output=" + (basis / "x").string()));
    // git diff writes its result to the file named by --output, so a file x here would show that
    // the value had been read as an option.
    EXPECT_FALSE(fs::exists(basis / "x"));
}

// A 409 means something different per path: on locking it carries the holder and the place in the
// queue, on releasing it says that this chat did not hold main. The 500 that follows falls through
// to the general refusal text.
TEST_F(Steuerhof, MainSperreUndFreigabe) {
    dienst.Antworte("POST", "/api/merge/sperren",
                    Antwort::Json(R"({"kurz":"abcd1234","reserviert":true,"platz":2})", 409));
    dienst.AntworteNacheinander("POST", "/api/merge/freigeben", {Antwort::Text("weg", 409), Antwort::Leer(500)});
    const auto w = Werkzeuge();
    EXPECT_EQ(Rufe(w, "main_sperren"),
              "WARTEN: main ist für Chat abcd1234 reserviert (er ist vor dir in der Reihe). Platz 2 in der Reihe. "
              "Vorgemerkt: wenn du dran bist, ist main 5 Minuten für dich reserviert und die Nachricht „main ist "
              "frei“ kommt von selbst – bis dahin an anderem weiterarbeiten, nicht pushen.");
    EXPECT_EQ(Rufe(w, "main_freigeben"), "Dieser Chat hielt main nicht (verfallen oder nie gesperrt).");
    EXPECT_TRUE(Rufe(w, "main_freigeben").starts_with("Der Steuerhof-Dienst hat abgelehnt (500: "));
    EXPECT_EQ(Rufe(Werkzeuge(std::nullopt), "main_sperren"), "Sitzung unbekannt: läuft der Steuerhof-Helfer?");
}

// A refused list must show up as a refusal and not look like an empty one. For lage a 404 has its
// own text about missing rights.
TEST_F(Steuerhof, AbgelehnteListenErreichenDenRahmen) {
    dienst.Antworte("GET", "/api/nachrichten", Antwort::Leer(403));
    dienst.Antworte("GET", "/api/lage", Antwort::Text("kaputt", 500));
    dienst.Antworte("GET", "/api/aufgaben/naechste", Antwort::Text("kaputt", 500));
    const auto w = Werkzeuge();
    EXPECT_TRUE(Rufe(w, "nachrichten").starts_with("Der Steuerhof-Dienst hat abgelehnt (403: "));
    EXPECT_TRUE(Rufe(w, "lage").starts_with("Der Steuerhof-Dienst hat abgelehnt (500: "));
    EXPECT_TRUE(Rufe(w, "naechste_aufgabe").starts_with("Der Steuerhof-Dienst hat abgelehnt (500: "));
    dienst.Antworte("GET", "/api/lage", Antwort::Leer(404));
    EXPECT_EQ(Rufe(w, "lage"), "Kein Recht am Projekt o/r.");
}

// Messages 6 to 20 remain, so index 13 is number 19 and index 14 is number 20. Both are 500
// characters long: the one to everybody is cut to 199 plus the ellipsis, the one addressed to this
// chat stays whole.
TEST_F(Steuerhof, NachrichtenZeigenDieLetzten15) {
    std::string liste = "[";
    for (int i = 1; i <= 20; ++i) {
        liste += std::string(i > 1 ? "," : "") + R"({"nr":)" + std::to_string(i) +
                 R"(,"von":"x","an":")" + (i == 20 ? "chat:01234567" : "alle") + R"(","text":")" +
                 std::string(i >= 19 ? 500 : 3, 'm') + R"(","zeit":"2026-01-01T10:00:00+00:00"})";
    }
    dienst.Antworte("GET", "/api/nachrichten", Antwort::Json(liste + "]"));
    const auto antwort = Werkzeuge().NachrichtenAsync({});
    const auto zeilen = plattform::Text::Teile(antwort, '\n');
    ASSERT_EQ(zeilen.size(), 15u);
    EXPECT_TRUE(zeilen[13].ends_with(std::string(199, 'm') + "…"));
    EXPECT_TRUE(zeilen[14].ends_with(": " + std::string(500, 'm')));
    // Without a start number the key goes with an empty value.
    const auto abfragen = dienst.Anfragen("GET", "/api/nachrichten");
    ASSERT_EQ(abfragen.size(), 1u);
    EXPECT_EQ(abfragen[0].Parameter("nach"), "");
    EXPECT_TRUE(abfragen[0].Abfrage.ends_with("&nach=")) << abfragen[0].Abfrage;
}

// Two images are listed and named in the answer, but the content "xyz" is no PNG, so one file is
// stored. The .gitignore with a single star keeps the whole folder out of git's view of the clone.
TEST_F(Steuerhof, BilderDesAuftragsGehenInDenBilderordner) {
    dienst.Antworte("GET", "/api/auftraege/beitraege",
                    Antwort::Json(R"([{"nr":1,"kennung":"A.17","von":"Ulbo","text":"Mach","zeit":"2026-01-01T10:00:00Z"}])"));
    dienst.Antworte("GET", "/api/auftraege/bilder",
                    Antwort::Json(R"([{"nr":5,"kennung":"A.17","name":"a.png","typ":"image/png","groesse":9},)"
                                  R"({"nr":6,"kennung":"A.17","name":"b.png","typ":"image/png","groesse":3}])"));
    // The explicit length 9 keeps the zero byte at the end, which a plain C string would lose.
    dienst.Antworte("GET", "/api/auftraege/bilder/5", Antwort::Text(std::string("\x89PNG\r\n\x1a\n\0", 9)));
    dienst.Antworte("GET", "/api/auftraege/bilder/6", Antwort::Text("xyz"));
    const auto w = Werkzeuge();
    const auto antwort = w.AuftragAsync("o/r", "A.17", {}, true);
    const auto ordner = klon / ".steuerhof-bilder" / "A.17";
    EXPECT_TRUE(antwort.starts_with("Auftrag samt 2 Bild(ern) in " + ordner.string())) << antwort;
    EXPECT_EQ(attrappen::TempOrdner::Lies(klon / ".steuerhof-bilder/.gitignore"), "*\n");
    EXPECT_TRUE(fs::exists(ordner / "auftrag.md"));
    int bilder = 0;
    for (const auto& e : fs::directory_iterator(ordner)) bilder += e.path().extension() == ".png";
    EXPECT_EQ(bilder, 1);
}

// Outside a repository the images go to this user's own folder below the temporary folder, never
// through a folder or link that someone else put there.
TEST_F(Steuerhof, BilderOhneWurzelInEinemEigenenTempordner) {
    const auto tmp = basis / "tmp";
    fs::create_directories(tmp);
    const char* alt = std::getenv("TMPDIR");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> altWert = alt ? std::optional<std::string>(alt) : std::nullopt;
    ::setenv("TMPDIR", tmp.c_str(), 1);
    ChatOrt ort{.Projekt = [](std::stop_token) { return std::optional<std::string>("o/r"); },
                .Sitzung = [](std::stop_token) { return std::optional<std::string>(); },
                .Rechner = "pc1",
                .Ordner = (basis / "fehlt").string()};
    const SteuerhofWerkzeuge w(kunde, ort);
    const auto eigener = tmp / ("orvane-" + std::to_string(::getuid()));
    EXPECT_EQ(w.Bilderwurzel({}), eigener.string());
    // The mask removes special bits such as the sticky bit, so the check covers the nine access
    // bits alone: full access for the owner and none for others.
    EXPECT_EQ(fs::status(eigener).permissions() & fs::perms::all, fs::perms::owner_all);
    // A link in its place is passed by: the fallback in the user's cache serves, nothing goes
    // where the link leads.
    fs::remove(eigener);
    fs::create_directories(basis / "fremd");
    fs::create_directory_symlink(basis / "fremd", eigener);
    {
        // The redirection holds for this block, so the fallback lands below basis and not in the
        // real cache of whoever runs the test.
        plattform::Ordner::Umlenkung umlenkung{{.Temp = tmp, .Cache = basis / "cache"}};
        EXPECT_EQ(w.Bilderwurzel({}), (basis / "cache" / "orvane-temp").string());
    }
    EXPECT_TRUE(fs::is_empty(basis / "fremd"));
    // The environment belongs to the whole process, so later tests would otherwise see a folder
    // that is gone. The checks above are EXPECT and not ASSERT, so a failed one still reaches this
    // line.
    altWert ? ::setenv("TMPDIR", altWert->c_str(), 1) : ::unsetenv("TMPDIR");
}

}  // namespace
}  // namespace orvane::mcp
