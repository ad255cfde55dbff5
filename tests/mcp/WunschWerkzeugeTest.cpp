/*
 * Runs the wish, urgency and pause tools against a scripted HTTP double and a real git clone in a
 * temporary folder. Each test first sets the answers of the double, then calls a tool by name
 * through Rufe, and compares both the answer text and the JSON bodies the double recorded, which
 * Gesendet fetches by path and position. The recorded requests pile up over a test, so the
 * position counts earlier calls to the same path too. Wish numbers depend on the service's list as
 * well as on the commits in the clone.
 */
#include "mcp/werkzeuge/WunschWerkzeuge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "plattform/Json.h"
#include "plattform/Text.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Testdaten.h"
#include "tests/kunde/GitTestRepo.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using plattform::JsonWert;
namespace fs = std::filesystem;

// One wish as the service lists it. An empty verweis becomes JSON null rather than an empty
// string.
std::string Wunsch(std::string_view kennung, std::string_view verweis = "") {
    return JsonWert{{"projekt", "o/r"},   {"bereich", "Wunsch"}, {"etappe", "Wunsch"},
                    {"kennung", kennung}, {"titel", "T"},        {"stand", "Offen"},
                    {"reihenfolge", 0},   {"verweis", verweis.empty() ? JsonWert(nullptr) : JsonWert(verweis)}}
        .dump();
}

// The chat's clone of a bare origin whose main has a commit naming SW.12.
class Wuensche : public ::testing::Test {
protected:
    // The bare origin must exist before the clone is set up with its address, and the commit has
    // to be pushed for origin's main to name SW.12.
    Wuensche() {
        testgit::Git(basis, {"init", "-q", "--bare", "-b", "main", (basis / "origin.git").string()});
        testgit::NeuesRepo(klon, (basis / "origin.git").string());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // git commits. The -a of the commit covers tracked files alone, so liesmich.txt must
        // already be in the repository.
        std::ofstream(klon / "liesmich.txt") << "neu\n";
        testgit::Git(klon, {"commit", "-q", "-am", "SW.12: Werkzeug ergänzt"});
        testgit::Git(klon, {"push", "-q", "origin", "main"});
    }

    // The default session has 16 characters; answers and sender notes show the first eight,
    // 01234567. Passing std::nullopt stands for a chat without a session.
    WunschWerkzeuge Werkzeuge(std::optional<std::string> sitzung = std::string("0123456789abcdef")) const {
        ChatOrt ort{.Projekt = [](std::stop_token) { return std::optional<std::string>("o/r"); },
                    .Sitzung = [sitzung](std::stop_token) { return sitzung; },
                    .Rechner = "pc1",
                    .Ordner = klon.string()};
        const auto wurzel = klon.string();
        return WunschWerkzeuge(kunde, ort, [wurzel](std::stop_token) { return std::optional(wurzel); });
    }

    // The default argument is JSON null, which is replaced by an empty object before the handler
    // sees it.
    static std::string Rufe(const WunschWerkzeuge& w, std::string_view name, const JsonWert& argumente = {}) {
        for (const auto& werkzeug : w.Alle())
            if (werkzeug.Name == name) return werkzeug.Lauf(argumente.is_null() ? JsonWert::object() : argumente, {});
        ADD_FAILURE() << "kein Werkzeug " << name;
        return {};
    }

    // Position i counts the POSTs to this path from 0, including those the double answered with an
    // error. Too few requests give JSON null instead of an access past the end.
    JsonWert Gesendet(std::string_view pfad, std::size_t i = 0) const {
        const auto anfragen = dienst.Anfragen("POST", pfad);
        if (anfragen.size() <= i) return nullptr;
        return plattform::Json::Lies(anfragen[i].Inhalt);
    }

    // The order of these members matters: basis needs temp, klon needs basis, and kunde needs the
    // address of dienst. The constructor body runs after all of them are set.
    attrappen::TempOrdner temp;
    const fs::path basis = fs::canonical(temp.Pfad());
    const fs::path klon = basis / "klon";
    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKundeMcp> kunde = std::make_shared<kunde::DienstKundeMcp>(dienst.Adresse(), "k");
};

TEST_F(Wuensche, ListeStimmtMitDerGoldenenDatei) {
    JsonWert liste = JsonWert::array();
    for (const auto& werkzeug : Werkzeuge().Alle()) {
        EXPECT_FALSE(werkzeug.ImmerGeladen);
        liste.push_back(
            {{"name", werkzeug.Name}, {"description", werkzeug.Beschreibung}, {"inputSchema", werkzeug.Schema}});
    }
    ASSERT_EQ(liste.size(), 5u);
    // The golden file fixes names, descriptions, schemas and their order, with an indent of 2 and
    // a final line feed.
    EXPECT_EQ(liste.dump(2) + "\n", attrappen::Testdatei("mcp/wunsch-werkzeuge.json"));
}

TEST_F(Wuensche, NummerAusDienstUndGitUndStartBeimEmpfaenger) {
    // Answers 500 unless the query filters by bereich=Wunsch, so a request without the filter
    // makes the test fail.
    dienst.AntworteMit("GET", "/api/aufgaben", [](const DienstAttrappe::Anfrage& a) {
        if (a.Abfrage.find("bereich=Wunsch") == std::string::npos) return Antwort::Leer(500);
        // The highest number in the service is 7 and git knows SW.12, so the next one is 13. SW.0
        // is no wish but the recipient entry, and its computer steuerpc gets the start.
        return Antwort::Json("[" + Wunsch("SW.3") + "," + Wunsch("SW.0", "chat:aaaabbbbcccc rechner:steuerpc") + "," +
                             Wunsch("SW.7") + "]");
    });
    dienst.Antworte("POST", "/api/aufgaben", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/befehle", Antwort::Leer(200));
    const std::string beschreibung(950, 'b');
    const auto antwort =
        Rufe(Werkzeuge(), "steuerhof_wunsch", {{"titel", std::string(301, 't')}, {"beschreibung", beschreibung}});
    EXPECT_EQ(antwort, "Eingetragen: SW.13. Ein neuer Chat auf steuerpc setzt ihn um – arbeite weiter.");
    const auto wunsch = Gesendet("/api/aufgaben");
    EXPECT_EQ(wunsch["kennung"], "SW.13");
    // 301 characters are over the limit: 299 stay and the ellipsis makes 300. The description is
    // cut likewise to 899 plus the ellipsis, and the sender is added after that.
    EXPECT_EQ(wunsch["titel"], std::string(299, 't') + "…");
    EXPECT_EQ(wunsch["verweis"], std::string(899, 'b') + "… (von chat:01234567)");
    const auto befehl = Gesendet("/api/befehle");
    EXPECT_EQ(befehl["rechner"], "steuerpc");
    EXPECT_EQ(befehl["art"], "Starten");
    // The start order carries the full description of 950 characters, though the entry holds the
    // cut one; the title is the cut one in both.
    EXPECT_EQ(befehl["text"].get<std::string>(),
              WunschWerkzeuge::Auftrag("SW.13", std::string(299, 't') + "…", beschreibung, "chat:01234567"));
}

TEST_F(Wuensche, DringlichkeitDesWunsches) {
    dienst.Antworte("GET", "/api/aufgaben", Antwort::Json("[" + Wunsch("SW.0", "chat:x") + "]"));
    dienst.Antworte("POST", "/api/aufgaben", Antwort::Leer(200));
    dienst.Antworte("POST", "/api/befehle", Antwort::Leer(403));
    dienst.Antworte("POST", "/api/dringlichkeit", Antwort::Text("\"vermerkt\""));
    const auto w = Werkzeuge();
    EXPECT_EQ(Rufe(w, "steuerhof_wunsch", {{"titel", "T"}, {"beschreibung", "B"}, {"dringlichkeit", "bald"}}),
              "dringlichkeit: dringend, normal oder später.");
    // A wrong urgency is refused before the first request, so no half-made wish is left behind.
    EXPECT_EQ(dienst.Anzahl(), 0u);
    // "später" enters the wish and its urgency but sends no start command.
    EXPECT_EQ(Rufe(w, "steuerhof_wunsch", {{"titel", "T"}, {"beschreibung", "B"}, {"dringlichkeit", "später"}}),
              "Eingetragen: SW.13 (später) – kein neuer Chat, er wartet in der Liste. vermerkt");
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/befehle").empty());
    // A recipient entry without a computer is ignored: the start goes to this computer.
    EXPECT_EQ(Rufe(w, "steuerhof_wunsch", {{"titel", "T"}, {"beschreibung", "B"}, {"dringlichkeit", "eilig"}}),
              "Eingetragen: SW.13. Starten darf dieser Schlüssel nicht (403) – der Wunsch wartet in der Liste. "
              "vermerkt");
    const auto befehl = Gesendet("/api/befehle");
    EXPECT_EQ(befehl["rechner"], "pc1");
    EXPECT_TRUE(befehl["text"].get<std::string>().starts_with("DRINGEND – bremst die Arbeit"));
    // Position 1, since the call with "später" has already posted an urgency at position 0.
    EXPECT_EQ(Gesendet("/api/dringlichkeit", 1)["stufe"], "dringend");
}

TEST_F(Wuensche, EmpfaengerEintragen) {
    dienst.Antworte("POST", "/api/aufgaben", Antwort::Leer(200));
    EXPECT_EQ(Rufe(Werkzeuge(), "wunsch_chat"), "Eingetragen: Wünsche in o/r gehen an Chat 01234567 auf pc1.");
    // The answer shows the short session, but the entry must hold the full one.
    EXPECT_EQ(Gesendet("/api/aufgaben")["verweis"], "chat:0123456789abcdef rechner:pc1");
    EXPECT_EQ(Gesendet("/api/aufgaben")["stand"], "Fertig");
    EXPECT_EQ(Rufe(Werkzeuge(std::nullopt), "wunsch_chat"), WunschWerkzeuge::OhneSitzung);
    // Extra blanks are skipped, and of two rechner parts the last one wins. An empty chat part
    // means there is no recipient at all.
    const auto e = WunschWerkzeuge::EmpfaengerAus(std::string("  chat:a  rechner:b rechner:c "));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Rechner, "c");
    EXPECT_FALSE(WunschWerkzeuge::EmpfaengerAus(std::string("chat: rechner:b")));
}

TEST_F(Wuensche, DringlichkeitSetzenUndZeigen) {
    const auto w = Werkzeuge();
    EXPECT_EQ(Rufe(w, "dringlichkeit", {{"erinnern_minuten", "-1"}}), "erinnern_minuten: eine Zahl ab 0.");
    EXPECT_EQ(dienst.Anzahl(), 0u);
    dienst.Antworte("POST", "/api/dringlichkeit/erinnern", Antwort::Leer(200));
    dienst.Antworte("GET", "/api/dringlichkeit", Antwort::Json(R"({"zeilen":[]})"));
    EXPECT_EQ(Rufe(w, "dringlichkeit"), "Nichts ist dringend.");
    // Zero is valid and switches the reminder off; it is still sent to the service, as a number
    // and not as text.
    EXPECT_EQ(Rufe(w, "dringlichkeit", {{"erinnern_minuten", "0"}}), "Erinnerung aus.");
    EXPECT_EQ(Gesendet("/api/dringlichkeit/erinnern").dump(), R"({"projekt":"o/r","minuten":0})");
    // Blanks around 30 are accepted, so the complaint concerns the missing stufe and not the
    // minutes.
    EXPECT_EQ(Rufe(w, "dringlichkeit", {{"erinnern_minuten", " 30 "}, {"aufgabe", "4a"}}),
              "stufe fehlt: dringend, normal oder später.");
    dienst.Antworte("POST", "/api/dringlichkeit", Antwort::Leer(404));
    dienst.Antworte("GET", "/api/dringlichkeit", Antwort::Json(R"({"zeilen":["4a dringend"]})"));
    // The 404 on setting becomes a line of the answer instead of ending the call; the current list
    // is still fetched and follows on the next line.
    EXPECT_EQ(Rufe(w, "dringlichkeit", {{"aufgabe", "4a"}, {"stufe", "dringend"}}),
              "Dringlichkeit: der Steuerhof-Dienst ist älter (ab der nächsten Fassung).\n4a dringend");
}

TEST_F(Wuensche, PausierenUndFortsetzen) {
    const auto w = Werkzeuge();
    dienst.Antworte("POST", "/api/pausen", Antwort::Leer(404));
    EXPECT_EQ(Rufe(w, "pausieren", {{"ziel", "alle"}, {"grund", "Fassung"}}), WunschWerkzeuge::PausenAelter);
    dienst.Antworte("POST", "/api/pausen", Antwort::Json(R"({"nr":7,"ziel":"alle"})"));
    // The number 7 comes from the service's reply. " FALSE " counts as false despite blanks and
    // capitals.
    EXPECT_EQ(Rufe(w, "pausieren", {{"ziel", "alle"}, {"grund", "G"}, {"minuten", "500"}, {"auftraege", " FALSE "}}),
              "Pause #7 für alle läuft 500 Min. – die Betroffenen sind benachrichtigt. Aufheben: fortsetzen nr=7.");
    // Position 1, because the attempt answered with 404 was recorded at position 0.
    EXPECT_EQ(Gesendet("/api/pausen", 1).dump(),
              R"({"projekt":"o/r","ziel":"alle","grund":"G","minuten":500,"sitzung":"0123456789abcdef","auftraege":false})");
    // "nein" is not read as false, so auftraege keeps its default true; without minutes the pause
    // lasts 60.
    Rufe(w, "pausieren", {{"ziel", "alle"}, {"grund", "G"}, {"auftraege", "nein"}});
    EXPECT_EQ(Gesendet("/api/pausen", 2)["auftraege"], true);
    EXPECT_EQ(Gesendet("/api/pausen", 2)["minuten"], 60);
    EXPECT_EQ(Rufe(w, "pausieren", {{"ziel", "alle"}, {"grund", "G"}, {"minuten", "lang"}}), "minuten: eine Zahl.");

    dienst.Antworte("POST", "/api/pausen/aufheben", Antwort::Text("\"Pause #7 aufgehoben\""));
    // The number may carry a leading "#", and the quotes of the service's JSON string are removed
    // from the answer.
    EXPECT_EQ(Rufe(w, "fortsetzen", {{"nr", "#7"}}), "Pause #7 aufgehoben");
    EXPECT_EQ(Gesendet("/api/pausen/aufheben")["nr"], 7);
    dienst.Antworte("POST", "/api/pausen/aufheben", Antwort::Text("\"Keine eigene Pause\"", 409));
    dienst.Antworte("GET", "/api/pausen", Antwort::Text("#8 rechner:pc2"));
    // On a 409 the service's own message is shown, followed by a blank and the list of pauses, so
    // the caller sees which numbers exist.
    EXPECT_EQ(Rufe(w, "fortsetzen"), "Keine eigene Pause #8 rechner:pc2");
    // Without nr the tool sends 0 and leaves the choice of the pause to the service.
    EXPECT_EQ(Gesendet("/api/pausen/aufheben", 1)["nr"], 0);
    EXPECT_EQ(Rufe(w, "fortsetzen", {{"nr", "x"}}), "nr: eine Zahl.");
    EXPECT_EQ(Rufe(Werkzeuge(std::nullopt), "fortsetzen"), WunschWerkzeuge::OhneSitzung);
}

}  // namespace
}  // namespace orvane::mcp
