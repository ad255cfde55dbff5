/*
 * Tests the roadmap tools against a service double, a real git clone and real files: listing,
 * entering and changing tasks, writing the roadmap files, tickets, reports and quotas. A change
 * the service cannot take becomes a line in a journal in the clone; a later call hands these lines
 * in, in their order, before it does its own work. Many tests guard that path against parallel
 * replays, full disks and signals, where each entry must reach the service exactly once. The
 * fixture supplies clone, double and client, and the tests judge by the tool's answer, the
 * recorded requests and the files left behind.
 */
#include "mcp/werkzeuge/RoadmapWerkzeuge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <csignal>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <mutex>
#include <thread>

#include "modell/mcp/PlanMarkdown.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Ordner.h"
#include "plattform/Prozess.h"
#include "plattform/Text.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/KleinePlatte.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Testdaten.h"
#include "tests/kunde/GitTestRepo.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using plattform::JsonWert;
namespace fs = std::filesystem;

// Longer than eight characters on purpose: the tools show and send only the first eight, as in
// chat:01234567.
constexpr std::string_view Sitzung = "0123456789abcdef";

// A task as the service lists it, as JSON text. An empty title becomes "Titel " and the id. Each
// task has order 1, which is why a task entered behind one of them is sent with 2.
std::string Aufgabe(std::string_view kennung, std::string_view etappe = "4", std::string_view stand = "Offen",
                    std::string_view titel = "") {
    JsonWert a = {{"projekt", "o/r"},
                  {"bereich", "Tesmaro"},
                  {"etappe", etappe},
                  {"kennung", kennung},
                  {"titel", titel.empty() ? "Titel " + std::string(kennung) : std::string(titel)},
                  {"stand", stand},
                  {"reihenfolge", 1},
                  {"verweis", nullptr}};
    return a.dump();
}

// Joins tasks that are already JSON text into an array, so the elements must not be quoted again.
// No tasks give "[]".
std::string Liste(const std::vector<std::string>& aufgaben) {
    std::string aus = "[";
    for (std::size_t i = 0; i < aufgaben.size(); ++i) aus += (i ? "," : "") + aufgaben[i];
    return aus + "]";
}

// A service that keeps the tasks it was sent, answers each POST after a delay and counts the
// POSTs per task: what the journal's replays send, and how often.
class Dienststand {
public:
    // Starts with the given ids as open tasks of stage 1. The handlers keep a pointer to this
    // object, so it must live as long as requests can arrive.
    Dienststand(DienstAttrappe& dienst, const std::vector<std::string>& offen, std::chrono::milliseconds dauer) {
        for (const auto& k : offen) aufgaben_[k] = plattform::Json::Lies(Aufgabe(k, "1"));
        dienst.AntworteMit("GET", "/api/aufgaben", [this](const auto&) {
            std::lock_guard sperre(mutex_);
            JsonWert liste = JsonWert::array();
            for (const auto& [k, a] : aufgaben_) liste.push_back(a);
            return Antwort::Json(liste.dump());
        });
        dienst.AntworteMit("POST", "/api/aufgaben", [this, dauer](const DienstAttrappe::Anfrage& anfrage) {
            const auto aufgabe = plattform::Json::Lies(anfrage.Inhalt);
            std::lock_guard sperre(mutex_);
            // erase returns the number of ids removed, so the failure happens once and the next
            // POST of the task succeeds. A failed POST is neither counted nor stored.
            if (scheitern_.erase(aufgabe["kennung"].get<std::string>()) > 0) return Antwort::Leer(503);
            ++gesendet_[aufgabe["kennung"].get<std::string>()];
            // Counted and stored before the delayed answer reaches the client. A sender that dies
            // while waiting has thus still delivered its entry.
            aufgaben_[aufgabe["kennung"].get<std::string>()] = aufgabe;
            return Antwort::Leer(200).MitVerzoegerung(dauer);
        });
        // Messages are accepted, so a contradiction reported by mistake would show among the
        // recorded requests instead of failing unseen.
        dienst.Antworte("POST", "/api/nachrichten", Antwort::Leer(200));
    }
    // The tasks taken, with the number of POSTs the service took for each.
    std::map<std::string, int> Gesendet() const {
        // Returns a copy under the lock, since handlers may still change the map while the test
        // looks at it.
        std::lock_guard sperre(mutex_);
        return gesendet_;
    }
    // The next POST of this task fails with 503.
    void Scheitere(const std::string& kennung) {
        std::lock_guard sperre(mutex_);
        scheitern_.insert(kennung);
    }

private:
    std::set<std::string> scheitern_;
    // Guards the two maps and the set, which the handlers and the test's own threads share.
    mutable std::mutex mutex_;
    std::map<std::string, JsonWert> aufgaben_;
    std::map<std::string, int> gesendet_;
};

// One journal line without its line feed, always with the state Fertig. The members stand in the
// order in which the tools write them.
std::string Setzen(const std::string& kennung) {
    return "{\"art\":\"setzen\",\"aufgabe\":\"" + kennung + "\",\"stand\":\"Fertig\"}";
}

// A bare origin whose main holds the roadmap of the area Tesmaro without stage 4, and the chat's
// clone of it, whose working copy lists 4a to 4q.
class Roadmap : public ::testing::Test {
protected:
    // The order matters: only what is written before the push is on origin/main. The rows added
    // afterwards exist in the working copy alone, so a test can tell which of the two was read.
    Roadmap() {
        testgit::Git(basis, {"init", "-q", "--bare", "-b", "main", (basis / "origin.git").string()});
        testgit::NeuesRepo(klon, (basis / "origin.git").string());
        fs::create_directories(klon / "Tesmaro/docs");
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before git adds it.
        std::ofstream(klon / "Tesmaro/docs/roadmap.md")
            << "# Tesmaro\n\n| Kennung | Titel | Stand |\n|---|---|---|\n| 3a | Alt | fertig |\n";
        testgit::Git(klon, {"add", "."});
        testgit::Git(klon, {"commit", "-q", "-m", "Roadmap"});
        testgit::Git(klon, {"push", "-q", "origin", "main"});
        std::ofstream arbeit(klon / "Tesmaro/docs/roadmap.md", std::ios::app);
        // Seventeen rows, 4a to 4q, uncommitted. The next free id is 4r only if the working copy
        // was taken into account.
        for (char c = 'a'; c <= 'q'; ++c) arbeit << "| 4" << c << " | Neu | offen |\n";
    }

    // Project, session and root are fixed, so the tools need no transcript and the clone's origin
    // may be a plain folder. A null client stands for a computer without a service.
    RoadmapWerkzeuge Werkzeuge(std::shared_ptr<kunde::DienstKundeMcp> mit) const {
        ChatOrt ort{.Projekt = [](std::stop_token) { return std::optional<std::string>("o/r"); },
                    .Sitzung = [](std::stop_token) { return std::optional<std::string>(Sitzung); },
                    .Rechner = "pc1",
                    .Ordner = klon.string()};
        const auto wurzel = klon.string();
        return RoadmapWerkzeuge(std::move(mit), ort, [wurzel](std::stop_token) { return std::optional(wurzel); });
    }
    RoadmapWerkzeuge Werkzeuge() const { return Werkzeuge(kunde); }
    // A client whose service never answers: the port refuses connections.
    RoadmapWerkzeuge Unerreichbar() const {
        return Werkzeuge(std::make_shared<kunde::DienstKundeMcp>("http://127.0.0.1:9/", "k"));
    }

    static std::string Rufe(const RoadmapWerkzeuge& w, std::string_view name, const JsonWert& argumente = {}) {
        // A left-out argument is JSON null and is passed on as an empty object, as a call without
        // arguments would be.
        for (const auto& werkzeug : w.Alle())
            if (werkzeug.Name == name) return werkzeug.Lauf(argumente.is_null() ? JsonWert::object() : argumente, {});
        // A misspelt tool name is recorded as a failure of its own and does not merely look like
        // an empty answer.
        ADD_FAILURE() << "kein Werkzeug " << name;
        return {};
    }

    // The body of the POST with index i to this path. If there were fewer, JSON null comes back,
    // so that an expectation fails instead of an access running past the end.
    JsonWert Gesendet(std::string_view pfad, std::size_t i = 0) const {
        const auto anfragen = dienst.Anfragen("POST", pfad);
        if (anfragen.size() <= i) return nullptr;
        return plattform::Json::Lies(anfragen[i].Inhalt);
    }

    fs::path Journal() const { return klon / ".steuerhof/journal.jsonl"; }
    // A missing journal and an empty one both give an empty text, so tests that care about the
    // difference also ask whether the file exists.
    std::string JournalText() const { return fs::exists(Journal()) ? plattform::Datei::LiesText(Journal()) : ""; }

    attrappen::TempOrdner temp;
    // Resolved once, so paths compare equal to those git reports even if the temporary folder lies
    // behind a symbolic link.
    const fs::path basis = fs::canonical(temp.Pfad());
    const fs::path klon = basis / "klon";
    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKundeMcp> kunde = std::make_shared<kunde::DienstKundeMcp>(dienst.Adresse(), "k");
    // The backup records of the one writer go to a settings folder of the test's own.
    const plattform::Ordner::Umlenkung einstellungen{{.Anwendungsdaten = basis / "konfig"}};
};

TEST_F(Roadmap, ListeStimmtMitDerGoldenenDatei) {
    const auto w = Werkzeuge();
    JsonWert liste = JsonWert::array();
    for (const auto& werkzeug : w.Alle()) {
        EXPECT_FALSE(werkzeug.ImmerGeladen);
        // Arguments are declared as text throughout, also for numbers and yes or no. The tools
        // must therefore parse them themselves, which the tests below try with odd spellings.
        for (const auto& [name, eigenschaft] : werkzeug.Schema["properties"].items())
            EXPECT_EQ(eigenschaft["type"], "string") << werkzeug.Name << " " << name;
        liste.push_back(
            {{"name", werkzeug.Name}, {"description", werkzeug.Beschreibung}, {"inputSchema", werkzeug.Schema}});
    }
    ASSERT_EQ(liste.size(), 22u);
    // The golden file fixes names, descriptions, schemas and their order. Any change to a tool's
    // wording needs the file changed along with it, including the line feed at its end.
    EXPECT_EQ(liste.dump(2) + "\n", attrappen::Testdatei("mcp/roadmap-werkzeuge.json"));
}

TEST_F(Roadmap, RahmenLiestArgumenteUndSchneidetNach15Zeilen) {
    // Gives a plain bool, so everything not understood is a no. The text 1 is a yes, the number 1
    // is not.
    for (const auto& [wert, ja] : std::vector<std::pair<JsonWert, bool>>{
             {" JA ", true}, {"1", true}, {true, true}, {1, false}, {"yes", false}, {false, false}}) {
        EXPECT_EQ(RoadmapWerkzeuge::Ja({{"x", wert}}, "x"), ja) << wert.dump();
    }
    EXPECT_FALSE(RoadmapWerkzeuge::Ja(JsonWert::object(), "x"));
    // A value that is not text is treated as absent and not converted.
    EXPECT_EQ(RoadmapWerkzeuge::T({{"x", 5}}, "x"), std::nullopt);

    std::string fuenfzehn;
    for (int i = 0; i < 15; ++i) fuenfzehn += (i ? "\n" : "") + std::to_string(i);
    EXPECT_EQ(RoadmapWerkzeuge::Sicher([&] { return fuenfzehn; }), fuenfzehn);
    EXPECT_EQ(RoadmapWerkzeuge::Sicher([&] { return fuenfzehn + "\n"; }), fuenfzehn);
    EXPECT_EQ(RoadmapWerkzeuge::Sicher([&] { return fuenfzehn + "\nmehr"; }), fuenfzehn);
}

TEST_F(Roadmap, BereichMussEinOrdnerImRepoSein) {
    const auto w = Werkzeuge();
    // Covers steps upwards, also in the middle and with backslashes, absolute paths, the empty
    // text, and a/.. which leads back to the root and names no folder below it.
    for (const char* bereich : {"../x", "a/../../x", "/etc", "..\\x", "", "a/.."}) {
        EXPECT_THROW(w.AusgebenAsync(std::string(bereich), std::nullopt, {}), plattform::ArgumentFehler) << bereich;
        EXPECT_THROW(w.NaechsteKennungAsync(std::string(bereich), "4", {}), plattform::ArgumentFehler) << bereich;
    }
    // The refusal comes before the roadmap is fetched.
    EXPECT_TRUE(dienst.Anfragen("GET", "/api/roadmap").empty());
    // A folder below another one is allowed; only leaving the repository or naming its root is
    // not.
    EXPECT_EQ(RoadmapWerkzeuge::Bereich(std::string("Steuerhof/sub")), "Steuerhof/sub");
}

TEST_F(Roadmap, NaechsteKennungPrueftDieArbeitskopie) {
    dienst.Antworte("GET", "/api/aufgaben", Antwort::Json("[]"));
    // The service knows no task and origin/main only 3a, so the 4r can come only from the rows 4a
    // to 4q of the working copy.
    EXPECT_EQ(Rufe(Werkzeuge(), "naechste_kennung", {{"bereich", "Tesmaro"}, {"etappe", "4"}}),
              "Nächste freie Kennung in Tesmaro 4: 4r – geprüft: Steuerhof (0 Aufgaben), roadmap.md auf origin/main, "
              "Arbeitskopie.");
    // The service writes this stage with the area in front: the long form is added.
    dienst.Antworte("GET", "/api/aufgaben", Antwort::Json(Liste({Aufgabe("Tesmaro.L5.1", "L5")})));
    // The area in front is taken off before counting: Tesmaro.L5.1 is L5.1, so the next is L5.2.
    EXPECT_EQ(Rufe(Werkzeuge(), "naechste_kennung", {{"bereich", "Tesmaro"}, {"etappe", "L5"}}),
              "Nächste freie Kennung in Tesmaro L5: L5.2 (im Steuerhof als Tesmaro.L5.2) – geprüft: Steuerhof (1 "
              "Aufgaben), roadmap.md auf origin/main, Arbeitskopie.");
}

TEST_F(Roadmap, NeuLehntFremdeBelegungAbUndTraegtNeuesEin) {
    dienst.Antworte("GET", "/api/aufgaben", Antwort::Json(Liste({Aufgabe("4b")})));
    // Two chats hold 4b. The ended one stands first and must be passed over; the working one is
    // named with its id cut to eight characters, fremd123456 becoming fremd123.
    dienst.Antworte("GET", "/api/chats",
                    Antwort::Json(R"([{"chat":{"sitzungsId":"alt99999","rechner":"pc3"},"zustand":"Beendet",)"
                                  R"("belegung":{"aufgabe":"4b"}},)"
                                  R"({"chat":{"sitzungsId":"fremd123456","rechner":"pc2"},"zustand":"Arbeitet",)"
                                  R"("belegung":{"aufgabe":"4b"}}])"));
    const auto w = Werkzeuge();
    // The override trotzdem is set and still does not help, because a task held by another chat is
    // never overwritten.
    const auto abgelehnt = Rufe(w, "roadmap_neu",
                                {{"bereich", "Tesmaro"}, {"etappe", "4"}, {"aufgabe", "4b"}, {"titel", "X"},
                                 {"trotzdem", "ja"}});
    EXPECT_TRUE(abgelehnt.starts_with("Abgelehnt: 4b gibt es schon: „Titel 4b“ (Tesmaro, 4, offen, belegt von Chat "
                                      "fremd123 auf pc2)."))
        << abgelehnt;
    EXPECT_TRUE(abgelehnt.ends_with(" Nächste freie Kennung in 4: 4r. Eine fremde Belegung wird nie überschrieben."))
        << abgelehnt;
    // Refused means that nothing was posted.
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/aufgaben").empty());

    dienst.Antworte("POST", "/api/aufgaben", Antwort::Leer(200));
    EXPECT_EQ(Rufe(w, "roadmap_neu", {{"bereich", "Tesmaro"}, {"etappe", "4"}, {"aufgabe", "4r"}, {"titel", "Neu"}}),
              "Eingetragen: 4r (Tesmaro, 4).");
    const auto neu = Gesendet("/api/aufgaben");
    EXPECT_EQ(neu["kennung"], "4r");
    EXPECT_EQ(neu["stand"], "Offen");
    // One behind 4b, which has order 1 in the same stage.
    EXPECT_EQ(neu["reihenfolge"], 2);
}

TEST_F(Roadmap, JournalBeiUnerreichbaremDienstUndNachreichen) {
    const auto weg = Unerreichbar();
    // A state that does not exist is refused although the service is out of reach. Otherwise the
    // error would surface only at the replay, when nobody can correct it.
    EXPECT_THROW(Rufe(weg, "roadmap_setzen", {{"aufgabe", "27.4"}, {"stand", "xyz"}}), plattform::UngueltigeOperation);
    EXPECT_FALSE(fs::exists(Journal()));
    EXPECT_EQ(Rufe(weg, "roadmap_setzen", {{"aufgabe", "27.4"}, {"stand", "fertig"}}), RoadmapWerkzeuge::Vermerkt);
    // The state is stored in its normal form, Fertig for fertig, and each entry ends with a line
    // feed.
    EXPECT_EQ(JournalText(), "{\"art\":\"setzen\",\"aufgabe\":\"27.4\",\"stand\":\"Fertig\"}\n");
    // A null client is treated like a service that does not answer: the change is noted in the
    // same file, behind the earlier entry.
    EXPECT_EQ(Rufe(Werkzeuge(nullptr), "roadmap_neu",
                   {{"bereich", "Tesmaro"}, {"etappe", "4"}, {"aufgabe", "4r"}, {"titel", "T"}}),
              RoadmapWerkzeuge::Vermerkt);
    EXPECT_EQ(JournalText(), "{\"art\":\"setzen\",\"aufgabe\":\"27.4\",\"stand\":\"Fertig\"}\n"
                             "{\"art\":\"neu\",\"bereich\":\"Tesmaro\",\"etappe\":\"4\",\"aufgabe\":\"4r\",\"titel\":\"T\"}\n");

    dienst.Antworte("GET", "/api/aufgaben",
                    Antwort::Json(Liste({Aufgabe("27.4", "27"), Aufgabe("9a", "9", "Fertig")})));
    dienst.Antworte("POST", "/api/aufgaben", Antwort::Leer(200));
    // The picture with the stage titles fails here, and the list must come all the same.
    dienst.Antworte("GET", "/api/roadmap/bild", Antwort::Leer(500));
    const auto lesen = Rufe(Werkzeuge(), "roadmap_lesen", {{"bereich", "Tesmaro"}});
    // Reading hands in the journal first and says so in front of its own answer, so the list
    // already reflects the entries.
    EXPECT_TRUE(lesen.starts_with("Journal nachgereicht (2 Einträge).\n")) << lesen;
    EXPECT_FALSE(fs::exists(Journal()));
    // The POSTs follow the order of the journal lines.
    EXPECT_EQ(Gesendet("/api/aufgaben", 0)["stand"], "Fertig");
    EXPECT_EQ(Gesendet("/api/aufgaben", 1)["kennung"], "4r");
}

// Only trouble of the service itself goes to the journal; a refusal is answered as such.
TEST_F(Roadmap, AblehnungGehtNichtInsJournal) {
    dienst.Antworte("GET", "/api/aufgaben", Antwort::Json(Liste({Aufgabe("27.4", "27")})));
    struct Fall {
        int Status;
        bool Journal;
    };
    // A status of 403 or 409 is an answer that a repeat would not change, so nothing is noted.
    // With 500 and 503 the change could not be judged and is kept for later.
    for (const auto fall : {Fall{403, false}, Fall{409, false}, Fall{500, true}, Fall{503, true}}) {
        // Each case must start without a journal, or the file left by one with 5xx would falsify
        // the next.
        fs::remove(Journal());
        dienst.Antworte("POST", "/api/aufgaben", Antwort::Text("nein", fall.Status));
        const auto antwort = Rufe(Werkzeuge(), "roadmap_setzen", {{"aufgabe", "27.4"}, {"stand", "blockiert"}});
        EXPECT_EQ(fs::exists(Journal()), fall.Journal) << fall.Status;
        if (!fall.Journal)
            EXPECT_TRUE(antwort.starts_with("Der Steuerhof-Dienst hat abgelehnt (" + std::to_string(fall.Status)))
                << antwort;
        else
            EXPECT_EQ(antwort, RoadmapWerkzeuge::Vermerkt);
    }
}

TEST_F(Roadmap, NachreichenSchreibtNachJedemEintragNeu) {
    fs::create_directories(Journal().parent_path());
    // Five lines: two changes of the same task, one that is no JSON, a blank one, and a change
    // that will meet the failing service.
    plattform::Datei::Ersetze(Journal(),
                              "{\"art\":\"setzen\",\"aufgabe\":\"1a\",\"stand\":\"Fertig\"}\n"
                              "kein json\n"
                              "\n"
                              "{\"art\":\"setzen\",\"aufgabe\":\"1a\",\"stand\":\"Blockiert\"}\n"
                              "{\"art\":\"setzen\",\"aufgabe\":\"2a\",\"stand\":\"Offen\"}\n");
    // After the first entry the service shows 1a as done: set by this replay, so no contradiction.
    dienst.AntworteNacheinander("GET", "/api/aufgaben",
                                {Antwort::Json(Liste({Aufgabe("1a", "1")})), Antwort::Json(Liste({Aufgabe("1a", "1")})),
                                 Antwort::Json(Liste({Aufgabe("1a", "1", "Fertig")})),
                                 Antwort::Json(Liste({Aufgabe("1a", "1", "Fertig")})), Antwort::Leer(503)});
    dienst.Antworte("POST", "/api/aufgaben", Antwort::Leer(200));
    const auto w = Werkzeuge();
    // The last entry meets a failing service: the replay stops, only that entry stays.
    EXPECT_THROW(w.NachreichenAsync("o/r", {}), plattform::HttpFehler);
    // The two entries taken are gone, and so are the line that is no JSON and the blank one. A
    // repeat would therefore not send 1a again.
    EXPECT_EQ(JournalText(), "{\"art\":\"setzen\",\"aufgabe\":\"2a\",\"stand\":\"Offen\"}\n");
    ASSERT_EQ(dienst.Anfragen("POST", "/api/aufgaben").size(), 2u);
    EXPECT_EQ(Gesendet("/api/aufgaben", 1)["stand"], "Blockiert");
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/nachrichten").empty());

    // A new replay has not set 1a itself, so blocked against done is now a contradiction. The text
    // that is no JSON and the entry with an area outside the repository are skipped as unreadable.
    plattform::Datei::Ersetze(Journal(), "{\"art\":\"setzen\",\"aufgabe\":\"1a\",\"stand\":\"Blockiert\"}\nkaputt\n"
                                         "{\"art\":\"neu\",\"bereich\":\"../x\",\"aufgabe\":\"1b\"}\n");
    dienst.Antworte("GET", "/api/aufgaben", Antwort::Json(Liste({Aufgabe("1a", "1", "Fertig")})));
    dienst.Antworte("POST", "/api/nachrichten", Antwort::Leer(200));
    // All three lines count as entries, the contradiction and the two skipped ones included, and
    // the journal is gone afterwards. No entry comes back at every later call.
    EXPECT_EQ(w.NachreichenAsync("o/r", {}),
              "Journal nachgereicht (3 Einträge, 1 Widersprüche an alle gemeldet, 2 unlesbar übersprungen).\n");
    EXPECT_FALSE(fs::exists(Journal()));
    EXPECT_EQ(Gesendet("/api/nachrichten")["text"],
              "Journal ohne Steuerhof widerspricht dem Stand – bitte entscheiden: 1a: Journal blockiert, Steuerhof "
              "fertig");
    EXPECT_EQ(Gesendet("/api/nachrichten")["von"], "pc1");
    // Without a service client nothing is handed in.
    plattform::Datei::Ersetze(Journal(), "{\"art\":\"setzen\",\"aufgabe\":\"1a\",\"stand\":\"Offen\"}\n");
    // The entry stays in the file until a client exists that can deliver it.
    EXPECT_EQ(Werkzeuge(nullptr).NachreichenAsync("o/r", {}), "");
    EXPECT_TRUE(fs::exists(Journal()));
}

// Two replays at once and appends of another server meanwhile: every entry reaches the service
// exactly once, none is lost, and none is reported as a contradiction.
TEST_F(Roadmap, NachreichenZweimalZugleichUndAnhaengenWaehrenddessen) {
    std::vector<std::string> kennungen;
    for (int i = 1; i <= 40; ++i) kennungen.push_back("j" + std::to_string(i));
    // The delay of 10 ms per POST stretches the replay of 30 entries to about 300 ms, long enough
    // for the other threads to fall into it.
    Dienststand stand(dienst, kennungen, std::chrono::milliseconds(10));
    fs::create_directories(Journal().parent_path());
    std::string text;
    // The first 30 ids are in the journal from the start; the last ten are appended while the
    // replays run.
    for (int i = 0; i < 30; ++i) text += Setzen(kennungen[i]) + "\n";
    plattform::Datei::Ersetze(Journal(), text);

    std::vector<std::thread> laeufe;
    for (int i = 0; i < 2; ++i)
        laeufe.emplace_back([&, i] {
            // The second replay begins 5 ms after the first, which is then still busy with its
            // entries.
            std::this_thread::sleep_for(std::chrono::milliseconds(5 * i));
            EXPECT_NO_THROW(Werkzeuge().NachreichenAsync("o/r", {}));
        });
    laeufe.emplace_back([&] {
        // An instance of its own, as a second server process would have, so that no lock inside
        // one object can explain the result. Its ten entries at steps of 15 ms spread over about
        // 150 ms.
        const auto offline = Werkzeuge(nullptr);
        for (int i = 30; i < 40; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            EXPECT_EQ(offline.VermerkeAsync(plattform::Json::Lies(Setzen(kennungen[i])), {}), RoadmapWerkzeuge::Vermerkt);
        }
    });
    for (auto& lauf : laeufe) lauf.join();
    // Entries appended after both replays had finished are still in the journal; this last run
    // collects them.
    EXPECT_NO_THROW(Werkzeuge().NachreichenAsync("o/r", {}));

    std::map<std::string, int> einmal;
    for (const auto& k : kennungen) einmal[k] = 1;
    // Comparing with a map of ones catches both faults at once: a lost entry is missing, one sent
    // twice shows a 2.
    EXPECT_EQ(stand.Gesendet(), einmal);
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/nachrichten").empty());
    EXPECT_FALSE(fs::exists(Journal()));
}

// On a full disk the journal cannot be rewritten: what the service took stays out all the same,
// and the next replay sends only what it had not taken.
TEST_F(Roadmap, NachreichenAufVollerPlatteSendetNichtsZweimal) {
    Dienststand stand(dienst, {"v1", "v2", "v3", "w1", "w2", "w3"}, std::chrono::milliseconds(0));
    const auto ordner = klon / ".steuerhof";
    fs::create_directories(ordner);
    const auto adresse = dienst.Adresse();
    // The callback gathers its findings in one text, which is checked once outside. An empty
    // result means that the small file system could not be set up.
    const auto bericht = attrappen::AufKleinerPlatte(ordner, "size=64k", [&] {
        std::ofstream(Journal(), std::ios::binary) << Setzen("v1") + "\n" + Setzen("v2") + "\nkein json\n" + Setzen("v3") + "\n";
        // The journal must be written before the space is filled up, or there would be no room for
        // it.
        attrappen::Fuelle(ordner / "fueller");
        const auto w = Werkzeuge(std::make_shared<kunde::DienstKundeMcp>(adresse, "k"));
        std::string aus = w.NachreichenAsync("o/r", {});
        aus += fs::exists(Journal()) ? "|Journal da" : "|Journal weg";
        // The second run returns an empty text because nothing was left to hand in.
        aus += "|" + w.NachreichenAsync("o/r", {});
        return aus;
    });
    if (!bericht) GTEST_SKIP() << "Kein eigener Mount-Namensraum (nur als root).";
    // Four lines count as entries, one of them unreadable. Removing the journal needs no new
    // space, so it succeeds on the full disk.
    EXPECT_EQ(*bericht, "Journal nachgereicht (4 Einträge, 1 unlesbar übersprungen).\n|Journal weg|");
    EXPECT_EQ(stand.Gesendet(), (std::map<std::string, int>{{"v1", 1}, {"v2", 1}, {"v3", 1}}));
    // Set for one POST only, so the first replay stops at w3 and the second gets it through.
    stand.Scheitere("w3");

    // The service failing at the third entry: the rewrite fails for want of space, the two entries
    // it took stay blank, and the next replay sends the third alone.
    const auto zweiter = attrappen::AufKleinerPlatte(ordner, "size=64k", [&] {
        std::ofstream(Journal(), std::ios::binary) << Setzen("w1") + "\n" + Setzen("w2") + "\n" + Setzen("w3") + "\n";
        attrappen::Fuelle(ordner / "fueller");
        const auto w = Werkzeuge(std::make_shared<kunde::DienstKundeMcp>(adresse, "k"));
        std::string aus;
        try {
            // The exception is expected and becomes part of the findings, so a replay that did not
            // throw would show as a missing word in the text.
            w.NachreichenAsync("o/r", {});
        } catch (const plattform::HttpFehler&) {
            aus = "abgebrochen";
        }
        const auto rest = JournalText();
        std::size_t offen = 0;
        // Counts the lines that still hold an entry. One that was blanked out has no brace left,
        // so of the three only w3 counts.
        for (const auto& z : plattform::Text::Teile(rest, '\n')) offen += z.find('{') != std::string::npos;
        aus += "|" + std::to_string(offen) + " offen|" + w.NachreichenAsync("o/r", {});
        return aus;
    });
    ASSERT_TRUE(zweiter);
    EXPECT_EQ(*zweiter, "abgebrochen|1 offen|Journal nachgereicht (1 Einträge).\n");
    // The v entries stay at 1 from the first part, and w3 is 1 because its failed POST was not
    // counted.
    EXPECT_EQ(stand.Gesendet(),
              (std::map<std::string, int>{{"v1", 1}, {"v2", 1}, {"v3", 1}, {"w1", 1}, {"w2", 1}, {"w3", 1}}));
}

// The server ended by its agent program (SIGTERM) or a closed terminal (SIGHUP) while it hands in
// the journal: it ends after the entry in hand, which is out of the journal by then, and the next
// session sends nothing twice and reports no contradiction about the session's own entries.
TEST_F(Roadmap, BeendetMittenImNachreichen) {
    // With 400 ms per POST there is time to send the signal while the first entry is still waiting
    // for its answer.
    Dienststand stand(dienst, {"x1"}, std::chrono::milliseconds(400));
    // The real program works out the project from the address of origin. The fixture's origin is a
    // local folder, so an address that yields o/r takes its place.
    testgit::Git(klon, {"remote", "set-url", "origin", "https://github.com/o/r.git"});
    // This is the place where the started program looks, since its XDG_CONFIG_HOME points to the
    // same folder.
    plattform::Datei::SchreibeGeschuetzt(basis / "konfig/Orvane/Steuerhof/steuerhof.json",
                                         R"({"dienst":")" + dienst.Adresse() + R"(","schluessel":"k"})");
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // The letter keeps the ids of the two rounds apart, t1 to t3 and h1 to h3. Otherwise the
        // second round would find its tasks already entered.
        const std::string art = signal == SIGTERM ? "t" : "h";
        std::string text;
        for (int i = 1; i <= 3; ++i)
            text += R"({"art":"neu","bereich":"Tesmaro","etappe":"4","aufgabe":")" + art + std::to_string(i) +
                    R"(","titel":"Titel )" + std::to_string(i) + "\"}\n";
        fs::create_directories(Journal().parent_path());
        plattform::Datei::Ersetze(Journal(), text);
        // The double records across both rounds, so only a number above this one shows that the
        // new process has sent something.
        const auto vorher = dienst.Anfragen("POST", "/api/aufgaben").size();
        // The call that is sent sets x1, and the server hands in the journal before it gets to
        // that.
        auto server = plattform::Prozess::Starte(
            {.Programm = orvane::orte::McpProgramm,
             .Ordner = klon,
             .Umgebung = {{"XDG_CONFIG_HOME", (basis / "konfig").string()},
                          {"HOME", basis.string()},
                          {"CLAUDE_CODE_SESSION_ID", std::nullopt}},
             .Eingabe = R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"roadmap_setzen",)"
                        R"("arguments":{"aufgabe":"x1","stand":"fertig"}}})"
                        "\n"});
        // Waits up to 20 s for the first POST, in steps of 50 ms. A signal sent earlier could hit
        // the program while it is still starting.
        for (int i = 0; i < 400 && dienst.Anfragen("POST", "/api/aufgaben").size() == vorher; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_GT(dienst.Anfragen("POST", "/api/aufgaben").size(), vorher);
        ::kill(server.Pid(), signal);
        const auto ende = server.Warte(std::chrono::seconds(15));
        ASSERT_TRUE(ende);
        // The process must end by the signal itself and not with an exit code, so that its parent
        // sees the usual cause.
        EXPECT_EQ(ende->Signal, signal);
        const auto rest = JournalText();
        std::size_t offen = 0;
        for (const auto& z : plattform::Text::Teile(rest, '\n')) offen += z.find('{') != std::string::npos;
        // Three entries less the one in hand: its POST was finished and its line taken out before
        // the process ended.
        EXPECT_EQ(offen, 2u);

        // Exactly the two remaining entries are handed in. Had the interrupted one stayed, three
        // would be reported here.
        EXPECT_EQ(Werkzeuge().NachreichenAsync("o/r", {}), "Journal nachgereicht (2 Einträge).\n");
        EXPECT_FALSE(fs::exists(Journal()));
    }
    // x1 is missing on purpose: the process ended before it came to the call that would have set
    // it.
    EXPECT_EQ(stand.Gesendet(), (std::map<std::string, int>{
                                    {"h1", 1}, {"h2", 1}, {"h3", 1}, {"t1", 1}, {"t2", 1}, {"t3", 1}}));
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/nachrichten").empty());
}

TEST_F(Roadmap, LesenZeigtSechsEtappenUndKuerztTitel) {
    std::vector<std::string> aufgaben;
    // One task for each of eight stages, then five more in E1, which makes six there, and a
    // finished one in E9.
    for (int e = 1; e <= 8; ++e) aufgaben.push_back(Aufgabe(std::to_string(e) + "a", "E" + std::to_string(e)));
    for (int i = 0; i < 5; ++i) aufgaben.push_back(Aufgabe("1x" + std::to_string(i), "E1"));
    aufgaben.push_back(Aufgabe("9a", "E9", "Fertig"));
    // Index 1 is the task of E2 and index 2 that of E3. The titles of 40 and 41 characters lie on
    // both sides of the limit.
    aufgaben[1] = Aufgabe("2a", "E2", "Offen", std::string(40, 'v'));
    aufgaben[2] = Aufgabe("3a", "E3", "Offen", std::string(41, 'w'));
    dienst.Antworte("GET", "/api/aufgaben", Antwort::Json(Liste(aufgaben)));
    dienst.Antworte("GET", "/api/roadmap/bild",
                    Antwort::Json(R"({"projekt":"o/r","etappen":[{"etappe":"E1","titel":"E1 Erste"}],)"
                                  R"("plan":{"ohneTitel":["E2","E3"]}})"));
    const auto lesen = Rufe(Werkzeuge(), "roadmap_lesen", {{"bereich", "Tesmaro"}});
    const auto zeilen = plattform::Text::Teile(lesen, '\n');
    // Six stages, one line for the further ones, one for the finished ones and one for those
    // without a title.
    ASSERT_EQ(zeilen.size(), 9u) << lesen;
    // Of the six open tasks in E1 four are named and two are only counted. The title already
    // begins with the stage, which is not put in front again.
    EXPECT_EQ(zeilen[0], "E1 Erste: 0/6 fertig; offen: 1a Titel 1a, 1x0 Titel 1x0, 1x1 Titel 1x1, 1x2 Titel 1x2 (+2 "
                         "weitere)");
    EXPECT_TRUE(zeilen[1].ends_with("2a " + std::string(40, 'v'))) << zeilen[1];
    // 41 characters become 39 and the ellipsis, so a shortened title is 40 characters long as
    // well.
    EXPECT_TRUE(zeilen[2].ends_with("3a " + std::string(39, 'w') + "…")) << zeilen[2];
    EXPECT_EQ(zeilen[6], "… und 2 weitere offene Etappen: E7, E8");
    EXPECT_EQ(zeilen[7], "1 Etappen ganz fertig.");
    EXPECT_EQ(zeilen[8], "Ohne Bezeichnung: E2, E3 – mit roadmap_titel setzen oder die Überschrift in der roadmap.md "
                         "ergänzen.");

    // 14 further open stages: 12 are named.
    std::vector<std::string> viele;
    for (int e = 1; e <= 20; ++e) viele.push_back(Aufgabe(std::to_string(e) + "a", "E" + std::to_string(e)));
    dienst.Antworte("GET", "/api/aufgaben", Antwort::Json(Liste(viele)));
    const auto lang = Rufe(Werkzeuge(), "roadmap_lesen", {{"bereich", "Tesmaro"}});
    const auto weitere = plattform::Text::Teile(lang, '\n');
    // One line less than above: no stage is finished here. The picture is the same, so E2 and E3
    // are still listed as without a title.
    ASSERT_EQ(weitere.size(), 8u);
    // Twenty stages less the six shown leave 14. The number counts them all, while the names stop
    // after twelve, at E18.
    EXPECT_EQ(weitere[6], "… und 14 weitere offene Etappen: E7, E8, E9, E10, E11, E12, E13, E14, E15, E16, E17, E18, …");

    dienst.Antworte("GET", "/api/aufgaben", Antwort::Json("[]"));
    EXPECT_EQ(Rufe(Werkzeuge(), "roadmap_lesen", {{"bereich", "Tesmaro"}}),
              "Keine Aufgaben für Tesmaro im Steuerhof (roadmap_einlesen?).");
}

TEST_F(Roadmap, AusgebenZweimalLaesstDieRoadmapUnveraendert) {
    dienst.Antworte("GET", "/api/roadmap", Antwort::Text("# Stand\nzeile\n"));
    dienst.Antworte("GET", "/api/roadmap/uebersicht",
                    Antwort::Text("<!-- steuerhof:uebersicht -->\nUEBERSICHT\n<!-- /steuerhof:uebersicht -->\n"));
    const auto w = Werkzeuge();
    const auto erste = Rufe(w, "roadmap_ausgeben", {{"bereich", "Tesmaro"}});
    // The text has two lines and ends with a line feed; the empty piece behind it is counted too,
    // hence 3.
    EXPECT_TRUE(erste.find(" (3 Zeilen). Übersicht in Tesmaro/docs/roadmap.md nachgeführt.") != std::string::npos)
        << erste;
    const auto danach = plattform::Datei::LiesText(klon / "Tesmaro/docs/roadmap.md");
    // Taken along with the content, since a file rewritten with the same bytes would only show by
    // its time.
    const auto zeit = fs::last_write_time(klon / "Tesmaro/docs/roadmap.md");
    const auto zweite = Rufe(w, "roadmap_ausgeben", {{"bereich", "Tesmaro"}});
    // The overview is already in place, so the answer drops the remark that the roadmap was
    // updated.
    EXPECT_EQ(zweite, "Geschrieben: " + (klon / "Tesmaro/docs/roadmap-steuerhof.md").string() +
                          " (3 Zeilen). Zum Committen bereit.");
    EXPECT_EQ(plattform::Datei::LiesText(klon / "Tesmaro/docs/roadmap.md"), danach);
    // An unchanged roadmap is not written at all.
    EXPECT_EQ(fs::last_write_time(klon / "Tesmaro/docs/roadmap.md"), zeit);
    EXPECT_EQ(plattform::Datei::LiesText(klon / "Tesmaro/docs/roadmap-steuerhof.md"), "# Stand\nzeile\n");

    const auto fremd = basis / "fremd";
    // A real repository but of another project, so the refusal rests on whom it belongs to and not
    // on the folder being missing.
    testgit::NeuesRepo(fremd, "https://example.org/anderer/repo.git");
    try {
        Rufe(w, "roadmap_ausgeben", {{"bereich", "Tesmaro"}, {"ordner", fremd.string()}});
        // Reached only if the call did not throw; without this line the test would pass in that
        // case.
        ADD_FAILURE() << "kein Fehler";
    } catch (const plattform::UngueltigeOperation& f) {
        EXPECT_EQ(std::string(f.what()), "Ordner " + fremd.string() + " gehört nicht zu diesem Repo (oder gibt es nicht).");
    }
}

TEST_F(Roadmap, EinlesenZeigtZaehlerUndAblehnungen) {
    const auto w = Werkzeuge();
    dienst.Antworte("POST", "/api/roadmap/einlesen", Antwort::Json(R"({"eingelesen":17,"unerkanntGesamt":3})"));
    EXPECT_EQ(Rufe(w, "roadmap_einlesen", {{"bereich", "Tesmaro"}}),
              "17 Aufgaben aus Tesmaro/docs/roadmap.md eingelesen; 3 Zeilen nicht sicher erkannt (als offen übernommen "
              "oder übersprungen).");
    // The file is sent byte for byte as it stands in the working copy, uncommitted rows included.
    EXPECT_EQ(dienst.Anfragen("POST", "/api/roadmap/einlesen")[0].Inhalt,
              plattform::Datei::LiesText(klon / "Tesmaro/docs/roadmap.md"));
    dienst.Antworte("POST", "/api/roadmap/einlesen", Antwort::Text("nein", 403));
    EXPECT_EQ(Rufe(w, "roadmap_einlesen", {{"bereich", "Tesmaro"}}),
              "Der Steuerhof-Dienst hat abgelehnt (403: diesem Schlüssel fehlt das Recht dafür).");
    // The number comes as the text "2" this time and must be read like the number 17 above.
    dienst.Antworte("POST", "/api/roadmap/uebersicht/einlesen", Antwort::Json(R"({"eingelesen":"2","meldungen":[]})"));
    EXPECT_EQ(Rufe(w, "roadmap_uebersicht_einlesen", {{"bereich", "Tesmaro"}}),
              "2 Kästen der Übersicht aus Tesmaro/docs/roadmap.md übernommen. Mit roadmap_ausgeben in den Source "
              "zurückschreiben.");
    // A missing file is answered with its path as seen from the root, so the caller can tell which
    // area was misspelt.
    EXPECT_EQ(Rufe(w, "roadmap_einlesen", {{"bereich", "Nirgends"}}), "Keine Datei Nirgends/docs/roadmap.md.");
    EXPECT_EQ(Rufe(Werkzeuge(nullptr), "roadmap_einlesen", {{"bereich", "Tesmaro"}}),
              "Steuerhof nicht erreichbar – arbeite wie bisher (Roadmap-Datei, keine Abstimmung).");
}

TEST_F(Roadmap, TitelUndEntfernen) {
    const auto w = Werkzeuge();
    dienst.Antworte("POST", "/api/roadmap/meilenstein", Antwort::Leer(200));
    // Blanks around the title are cut off and the stage is put in front.
    EXPECT_EQ(Rufe(w, "roadmap_titel", {{"bereich", "UI"}, {"etappe", "L5"}, {"titel", " Koreanisch und CJK "}}),
              "L5: „L5 Koreanisch und CJK“.");
    // "L50 x" begins with the characters L5 but not with the stage L5, so the stage is still put
    // in front. Comparing only the beginning of the text would leave it out.
    EXPECT_EQ(Rufe(w, "roadmap_titel", {{"bereich", "UI"}, {"etappe", "L5"}, {"titel", "L50 x"}}), "L5: „L5 L50 x“.");
    EXPECT_EQ(Rufe(w, "roadmap_titel", {{"bereich", "UI"}, {"etappe", "L5"}, {"titel", "  "}}),
              "Titel leer, nichts geändert.");
    // Compared as text, so that fields not set are sent as null and are not left out.
    EXPECT_EQ(Gesendet("/api/roadmap/meilenstein").dump(),
              R"({"projekt":"o/r","bereich":"UI","etappe":"L5","nach":null,"gruppe":null,"kurz":"L5 Koreanisch und CJK","probe":null,"probeErledigt":null})");
    dienst.Antworte("POST", "/api/aufgaben/entfernen", Antwort::Leer(404));
    // Without a body, the 404 is explained as a missing right; the bare status would tell the
    // caller nothing.
    EXPECT_EQ(Rufe(w, "roadmap_entfernen", {{"aufgabe", "4a"}}), "Kein Recht „steuern“ am Projekt.");
    dienst.Antworte("POST", "/api/aufgaben/entfernen", Antwort::Text("\"belegt\"", 409));
    // The service answers with a JSON text, and its quotes must not reach the caller.
    EXPECT_EQ(Rufe(w, "roadmap_entfernen", {{"aufgabe", "4a"}}), "belegt");
}

TEST_F(Roadmap, TicketsUndZerlegen) {
    const auto w = Werkzeuge();
    dienst.Antworte("POST", "/api/tickets", Antwort::Json(R"({"kennung":"4.7"})"));
    dienst.Antworte("POST", "/api/dringlichkeit", Antwort::Text("\"gesetzt\""));
    // Comma and semicolon both separate files, and a file named twice is sent once: a.cs, b.cs;
    // a.cs gives two entries.
    JsonWert argumente = {{"bereich", "Tesmaro"}, {"etappe", "4"}, {"titel", "T"}, {"art", "arbeit"},
                          {"beschreibung", "B"}, {"dateien", "a.cs, b.cs; a.cs"}, {"dringlichkeit", "normal"}};
    // With normal urgency no second request follows, although the double has an answer ready: its
    // "gesetzt" is missing here.
    EXPECT_EQ(Rufe(w, "ticket_neu", argumente), "Ticket 4.7 angelegt.");
    EXPECT_EQ(Gesendet("/api/tickets")["dateien"].dump(), R"(["a.cs","b.cs"])");
    EXPECT_EQ(Gesendet("/api/tickets")["vorrang"], false);
    argumente["dringlichkeit"] = "eilig";
    // Two requests one after the other: the urgency needs the id that the service gave the new
    // ticket, and its answer is added to the text.
    EXPECT_EQ(Rufe(w, "ticket_neu", argumente), "Ticket 4.7 angelegt. gesetzt");
    EXPECT_EQ(Gesendet("/api/dringlichkeit").dump(),
              R"({"projekt":"o/r","kennung":"4.7","stufe":"eilig","von":"ticket_neu"})");
    dienst.Antworte("POST", "/api/tickets", Antwort::Text("\"Bereich unbekannt\"", 400));
    EXPECT_EQ(Rufe(w, "ticket_neu", argumente), "Bereich unbekannt");

    dienst.Antworte("GET", "/api/tickets/text", Antwort::Leer(500));
    EXPECT_EQ(Rufe(w, "ticket_stand", {{"aufgabe", "27.4"}}), "27.4 ist kein Ticket.");
    dienst.Antworte("POST", "/api/zerlegen", Antwort::Text("\"Zerlegen gestartet\""));
    EXPECT_EQ(Rufe(w, "zerlegen", {{"bereich", " UI "}, {"etappe", "SW"}, {"direkt", " JA "}}), "Zerlegen gestartet");
    EXPECT_EQ(Gesendet("/api/zerlegen").dump(), R"({"projekt":"o/r","bereich":"UI","etappe":"SW","direkt":true})");
    // "yes" is not understood as a yes, so the request goes out with direkt false instead of being
    // refused.
    Rufe(w, "zerlegen", {{"bereich", "UI"}, {"etappe", "SW"}, {"direkt", "yes"}});
    EXPECT_EQ(Gesendet("/api/zerlegen", 1)["direkt"], false);
}

TEST_F(Roadmap, MeldungAnhangSpeichertUnterSicheremNamen) {
    plattform::Ordner::Ziele ziele;
    ziele.Temp = basis / "tmp";
    // Redirects the temporary folder only while this object lives, so it must outlast the calls
    // and the paths worked out below.
    const plattform::Ordner::Umlenkung umlenkung(ziele);
    fs::create_directories(basis / "tmp");
    JsonWert anhaenge = JsonWert::array();
    // The name tries to climb up with backslashes and holds a blank. Only its last part remains,
    // with the blank replaced: a_b.log.
    anhaenge.push_back({{"name", "..\\..\\a b.log"}, {"art", "log"}, {"bytes", 5}, {"beispiel", false}});
    // Makes 20 attachments in all, numbered 0 to 19. The one with number 2 has a line break in its
    // name.
    for (int i = 1; i < 20; ++i)
        anhaenge.push_back({{"name", "f" + std::to_string(i) + (i == 2 ? "\nzeile.txt" : ".txt")}, {"art", "x"}, {"bytes", 1}, {"beispiel", false}});
    const JsonWert meldung = {{"nr", 3},          {"aufgabe", "FM.1"},  {"produkt", "Velmora"}, {"fassung", "2.8"},
                              {"rechner", "pc9"}, {"stand", "Freigegeben"}, {"anhaenge", anhaenge}};
    dienst.Antworte("GET", "/api/meldungen/aufgabe/FM.1", Antwort::Json(meldung.dump()));
    dienst.AntworteMit("GET", "/api/meldungen/aufgabe/FM.1/anhang", [](const DienstAttrappe::Anfrage& a) {
        // Among the numbers 0 to 19 only 2 matches, since 12 is sent as nummer=12. That one
        // attachment is gone, and the others must still be loaded.
        return a.Abfrage.find("nummer=2") != std::string::npos ? Antwort::Leer(410) : Antwort::Text("hallo");
    });
    const auto antwort = Rufe(Werkzeuge(), "meldung_anhang", {{"aufgabe", " FM.1 "}});
    // The user id is part of the path, so accounts sharing one temporary folder do not share the
    // attachments.
    const auto ordner = plattform::Ordner::Temp() / ("orvane-" + std::to_string(::getuid())) / "orvane-meldungen/FM.1";
    EXPECT_EQ(plattform::Datei::LiesText(ordner / "a_b.log"), "hallo");
    // No partial file remains beside the finished one.
    EXPECT_FALSE(fs::exists(ordner / "a_b.log.teil"));
    const auto zeilen = plattform::Text::Teile(antwort, '\n');
    // The heading, twelve attachments, the line for the other eight, and the warning. The warning
    // must survive the cut at 15 lines, so the attachments are cut short before it.
    ASSERT_EQ(zeilen.size(), 15u) << antwort;
    EXPECT_EQ(zeilen[0], "Meldung Nr. 3 (Velmora 2.8, Rechner pc9) – Anhänge in " + ordner.string() + ":");
    EXPECT_EQ(zeilen[1], "- " + (ordner / "a_b.log").string() + " (5 Bytes)");
    // A name with a line break stays on its line.
    EXPECT_EQ(zeilen[3], "- f2 zeile.txt: nicht geladen (410)");
    EXPECT_EQ(zeilen[13], "- … und 8 weitere Anhänge in " + ordner.string());
    EXPECT_EQ(zeilen[14], RoadmapWerkzeuge::Warnung);

    // One above the last number, a negative one and no number at all get the same answer, which
    // names the permitted range.
    for (const char* nummer : {"20", "-1", "x"})
        EXPECT_EQ(Rufe(Werkzeuge(), "meldung_anhang", {{"aufgabe", "FM.1"}, {"nummer", nummer}}), "nummer: 0 bis 19.");
    // Takes the part behind the last slash or backslash and drops leading dots; if nothing is left
    // the name becomes anhang. Other characters give one underscore each, not one per byte: in
    // "Größe ä.txt" ö and ß make two, and the blank and ä two more.
    for (const auto& [name, sicher] : std::vector<std::pair<std::string, std::string>>{
             {"C:\\Users\\x\\bericht.log", "bericht.log"}, {"...", "anhang"}, {"..", "anhang"},
             {".versteckt", "versteckt"}, {"Größe ä.txt", "Gr__e__.txt"}, {"a/b/../c d", "c_d"}})
        EXPECT_EQ(RoadmapWerkzeuge::Dateiname(name), sicher) << name;
}

TEST_F(Roadmap, MeldungAntworten) {
    dienst.Antworte("POST", "/api/meldungen/antwort", Antwort::Text(" \"Antwort wartet auf Freigabe\" "));
    EXPECT_EQ(Rufe(Werkzeuge(), "meldung_antworten", {{"aufgabe", " FM.1 "}, {"text", "Behoben."}}),
              "Antwort wartet auf Freigabe");
    // The id is sent without its blanks, and the sender is the chat with the first eight
    // characters of its session.
    EXPECT_EQ(Gesendet("/api/meldungen/antwort").dump(),
              R"({"projekt":"o/r","aufgabe":"FM.1","text":"Behoben.","von":"chat:01234567"})");
    dienst.Antworte("POST", "/api/meldungen/antwort", Antwort::Leer(404));
    // An empty 404 means that the service does not know the path, which points to an older one and
    // not to a missing report.
    EXPECT_EQ(Rufe(Werkzeuge(), "meldung_antworten", {{"aufgabe", "FM.1"}, {"text", "x"}}),
              "meldung_antworten: der Steuerhof-Dienst ist älter (ab der nächsten Fassung).");
}

TEST_F(Roadmap, KontingentUndVerteiler) {
    const auto w = Werkzeuge();
    dienst.Antworte("POST", "/api/kontingente/auskunft", Antwort::Leer(200));
    const JsonWert basisArg = {{"ki", " claude "}, {"ruecksetzung", "2026-11-17T21:00"}};
    // Decimal comma, blank and percent sign are accepted. The answer rounds to one place, 33.25 to
    // 33.3, while the service receives the exact value. Values above 100 pass unchanged.
    for (const auto& [prozent, gezeigt, gesendet] : std::vector<std::tuple<std::string, std::string, double>>{
             {"33,5 %", "33.5", 33.5}, {"33.25", "33.3", 33.25}, {"150", "150", 150}}) {
        auto a = basisArg;
        a["prozent_woche"] = prozent;
        EXPECT_EQ(Rufe(w, "kontingent_melden", a), "Eingetragen: claude Woche " + gezeigt + " %.");
        const auto anfragen = dienst.Anfragen("POST", "/api/kontingente/auskunft");
        const auto body = plattform::Json::Lies(anfragen.back().Inhalt);
        EXPECT_EQ(body["prozentWoche"].get<double>(), gesendet);
        // A time without seconds or offset is completed and sent as UTC.
        EXPECT_EQ(body["ruecksetzung"], "2026-11-17T21:00:00+00:00");
    }
    auto falsch = basisArg;
    falsch["prozent_woche"] = "viel";
    // Text without a number throws and is not sent as zero.
    EXPECT_THROW(Rufe(w, "kontingent_melden", falsch), plattform::ArgumentFehler);

    std::string achtzig;
    for (int i = 0; i < 80; ++i) achtzig += std::to_string(i) + "\n";
    dienst.Antworte("GET", "/api/verteiler/stand", Antwort::Text(achtzig));
    // This tool allows 60 lines, not the 15 that Sicher keeps. Of the 80 lines the last 20 are
    // dropped.
    EXPECT_EQ(plattform::Text::Teile(Rufe(w, "verteiler_stand"), '\n').size(), 60u);
    dienst.Antworte("GET", "/api/verteiler/warum", Antwort::Leer(404));
    // Without a body the tool supplies the explanation; with one, as next, the service's own words
    // are shown behind the status.
    EXPECT_TRUE(Rufe(w, "warum_nicht", {{"aufgabe", "PR27.30f"}}).starts_with("Nicht gefunden: kein Leserecht"));
    dienst.Antworte("GET", "/api/verteiler/warum", Antwort::Text("\"weg\"", 404));
    EXPECT_EQ(Rufe(w, "warum_nicht", {{"aufgabe", "PR27.30f"}}), "Fehler 404: weg");

    dienst.Antworte("POST", "/api/analyst/aendern", Antwort::Text("\"egal\"", 403));
    // For a 403 the text of the service is replaced by the name of the missing right.
    EXPECT_EQ(Rufe(w, "verteiler_aendern", {{"schluessel", "a"}, {"wert", "1"}, {"begruendung", "b"}}),
              "Dafür braucht der Schlüssel das Recht steuern.");
    dienst.Antworte("POST", "/api/analyst/zuruecknehmen", Antwort::Text(R"("Zur\u00fcck: \"a\"\nok")"));
    // Leading number signs are cut off, however many there are, and the rest is sent as a number.
    // The answer is JSON text, so its escapes are resolved into ü, quotes and a line break.
    EXPECT_EQ(Rufe(w, "zuruecknehmen", {{"nr", "##12"}, {"begruendung", "b"}}), "Zurück: \"a\"\nok");
    EXPECT_EQ(Gesendet("/api/analyst/zuruecknehmen")["nr"], 12);
    // A number that is none is refused (the server answers the call as failed with the text)
    // before anything is sent, rather than sent as 0.
    try {
        Rufe(w, "zuruecknehmen", {{"nr", "letzte"}, {"begruendung", "b"}});
        ADD_FAILURE() << "nicht abgelehnt";
    } catch (const plattform::ArgumentFehler& fehler) {
        EXPECT_STREQ(fehler.Meldung(), "Die Nummer des Journaleintrags ist keine Zahl: letzte (etwa #12).");
    }
    // The only request is the one with ##12 above.
    EXPECT_EQ(dienst.Anfragen("POST", "/api/analyst/zuruecknehmen").size(), 1u);

    dienst.Antworte("GET", "/api/analyst/kennzahlen", Antwort::Text("K"));
    // Something that is no number is left out, so the service applies its own default. A negative
    // number is passed on, without the blanks around it.
    for (const auto& [tage, abfrage] :
         std::vector<std::pair<std::string, std::string>>{{"30", "tage=30"}, {"viele", ""}, {" -5 ", "tage=-5"}})
        EXPECT_EQ(Rufe(w, "kennzahlen", {{"tage", tage}}), "K");
    const auto kennzahlen = dienst.Anfragen("GET", "/api/analyst/kennzahlen");
    EXPECT_EQ(kennzahlen[0].Abfrage, "tage=30");
    EXPECT_EQ(kennzahlen[1].Abfrage, "");
    EXPECT_EQ(kennzahlen[2].Abfrage, "tage=-5");
    // JSON null instead of an array counts as an empty list.
    dienst.Antworte("GET", "/api/kontingente", Antwort::Json("null"));
    EXPECT_EQ(Rufe(w, "kontingent"), "Keine KI mit Kontingent bekannt.");
    dienst.Antworte("GET", "/api/analyst/regeln", Antwort::Leer(401));
    EXPECT_TRUE(Rufe(w, "verteiler_regeln").starts_with("Der Steuerhof-Dienst hat abgelehnt (401"));
}

// Valid JSON text is decoded. Text in quotes that is not valid JSON, here because of \q, only
// loses the outer quotes. A single quote character is not taken for a pair and stays.
TEST(RoadmapText, AnalystAntwortLoestEscapesAuf) {
    EXPECT_EQ(RoadmapWerkzeuge::AnalystText(R"("a\"b")"), "a\"b");
    EXPECT_EQ(RoadmapWerkzeuge::AnalystText("\"kein \\q json\""), "kein \\q json");
    EXPECT_EQ(RoadmapWerkzeuge::AnalystText("\""), "\"");
    EXPECT_EQ(RoadmapWerkzeuge::AnalystText("klar"), "klar");
}

// "Grund genannt" when the failure names the system's text for a full disk, else what it said.
std::string Grund(const std::function<std::string()>& lauf) {
    std::string text;
    try {
        // The prefix makes a write that succeeds against expectation recognisable in the findings.
        text = "geschrieben: " + lauf();
    } catch (const plattform::Fehler& f) {
        text = f.what();
    }
    // Compared with the system's own text for the error, since its wording depends on the
    // platform.
    return text.find(std::strerror(ENOSPC)) != std::string::npos ? "Grund genannt" : text;
}

// The journal on a full file system: the change is refused with the cause and the file keeps
// every byte; nothing is acknowledged. A line that a crash left unended is ended before the next
// entry, which so stays readable.
TEST_F(Roadmap, JournalAufVollerPlatteUndNachAbgebrochenerZeile) {
    const auto ordner = klon / ".steuerhof";
    fs::create_directories(ordner);
    // Exactly one page of entries, so the next one needs space of its own.
    std::string vorher;
    const std::string zeile = "{\"art\":\"setzen\",\"aufgabe\":\"1.1\",\"stand\":\"Fertig\"}\n";
    while (vorher.size() + zeile.size() < 4095) vorher += zeile;
    // Blanks fill up to 4095 bytes and the line feed makes 4096.
    vorher += std::string(4095 - vorher.size(), ' ') + "\n";
    const std::string eintrag = "{\"art\":\"setzen\",\"aufgabe\":\"1.3\",\"stand\":\"Fertig\"}\n";
    const auto bericht = attrappen::AufKleinerPlatte(ordner, "size=64k", [&] {
        // Without a service client every change goes straight to the journal, which is the file
        // under test.
        const auto w = Werkzeuge(nullptr);
        const auto setzen = [&](const char* kennung) {
            return Rufe(w, "roadmap_setzen", {{"aufgabe", kennung}, {"stand", "fertig"}});
        };
        std::ofstream(Journal(), std::ios::binary) << vorher;
        attrappen::Fuelle(ordner / "fueller");
        std::string aus = Grund([&] { return setzen("1.2"); });
        // A write that failed halfway would leave part of the new line behind; the comparison
        // covers the whole file.
        aus += JournalText() == vorher ? "|gleich" : "|verändert";
        fs::remove(ordner / "fueller");
        // The beginning of an entry without a line feed, as left by a process that died while
        // writing.
        std::ofstream(Journal(), std::ios::binary | std::ios::app) << "{\"art\"";
        aus += setzen("1.3") == RoadmapWerkzeuge::Vermerkt ? "|vermerkt" : "|?";
        // The fragment keeps its bytes and gets a line feed, so only that one line is unreadable.
        // Appended directly, the new entry would have merged with it and been lost too.
        aus += JournalText() == vorher + "{\"art\"\n" + eintrag ? "|eigene Zeile" : "|" + JournalText().substr(vorher.size());
        return aus;
    });
    if (!bericht) GTEST_SKIP() << "Kein eigener Mount-Namensraum (nur als root).";
    EXPECT_EQ(*bericht, "Grund genannt|gleich|vermerkt|eigene Zeile");
}

// roadmap_ausgeben on a full file system: both roadmap files, the operator's uncommitted edits
// among them, keep every byte and the failure names the cause; with space back the next call
// writes both whole.
TEST_F(Roadmap, AusgebenAufVollerPlatteLaesstDieRoadmapGanz) {
    // At least 12000 bytes against the 8000 of the old file, so the new text needs more space than
    // the old one frees.
    std::string gerendert = "# Stand\n";
    while (gerendert.size() < 12000) gerendert += "| 4a | Neu | offen |\n";
    const std::string block = "<!-- steuerhof:uebersicht -->\nUEBERSICHT\n<!-- /steuerhof:uebersicht -->\n";
    dienst.Antworte("GET", "/api/roadmap", Antwort::Text(gerendert));
    dienst.Antworte("GET", "/api/roadmap/uebersicht", Antwort::Text(block));
    const auto docs = klon / "Tesmaro/docs";
    std::string roadmap = "# Tesmaro\n\n";
    while (roadmap.size() < 8000) roadmap += "| 4b | Eigene Änderung | offen |\n";
    // A filling that occurs nowhere in the new text, so even a partial overwrite is noticed.
    const std::string alt(8000, '#');
    const auto bericht = attrappen::AufKleinerPlatte(docs, "size=64k", [&] {
        std::ofstream(docs / "roadmap.md", std::ios::binary) << roadmap;
        std::ofstream(docs / "roadmap-steuerhof.md", std::ios::binary) << alt;
        // Filled only after both files exist; from here on there is no space for a larger or an
        // additional file.
        attrappen::Fuelle(docs / "fueller");
        const auto w = Werkzeuge();
        std::string aus = Grund([&] { return Rufe(w, "roadmap_ausgeben", {{"bereich", "Tesmaro"}}); });
        // The rendered file is the first candidate for damage, because emptying it before writing
        // would lose the old text with no room for the new.
        aus += plattform::Datei::LiesText(docs / "roadmap-steuerhof.md") == alt ? "|gleich" : "|verändert";
        aus += plattform::Datei::LiesText(docs / "roadmap.md") == roadmap ? "|gleich" : "|verändert";
        fs::remove(docs / "fueller");
        Rufe(w, "roadmap_ausgeben", {{"bereich", "Tesmaro"}});
        aus += plattform::Datei::LiesText(docs / "roadmap-steuerhof.md") == gerendert ? "|ganz" : "|nicht ganz";
        // Not compared with a fixed text but with what the model makes of the same roadmap and
        // block, so the operator's rows must be preserved around the overview.
        aus += plattform::Datei::LiesText(docs / "roadmap.md") == modell::PlanMarkdown::Einsetzen(roadmap, block)
                   ? "|ganz"
                   : "|nicht ganz";
        return aus;
    });
    if (!bericht) GTEST_SKIP() << "Kein eigener Mount-Namensraum (nur als root).";
    EXPECT_EQ(*bericht, "Grund genannt|gleich|gleich|ganz|ganz");
}

}  // namespace
}  // namespace orvane::mcp
