// The executor's fetch round, its dispatch and the rule-based build run, on a real repository with
// real build steps against the stand-in service.

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "plattform/Krypto.h"
#include "tests/attrappen/Deskriptoren.h"
#include "tests/helfer/BauausfuehrerFixtur.h"

namespace orvane::helfer {

namespace {

namespace fs = std::filesystem;
using attrappen::DienstAttrappe;
using fixtur::Git;
using fixtur::Regel;
using Antwort = DienstAttrappe::Antwort;
using namespace std::chrono_literals;

// The step writes out/a.zip and prints one line, so a success can be checked on both sides: the
// upload and the transcript.
const std::string kBauen =
    Regel("bauen", R"(["sh","-c","mkdir -p out && printf ok > out/a.zip && echo gebaut"])", R"(["out/*.zip"])");
const std::string kDrei = Regel("drei", R"(["sh","-c","echo kaputt; exit 3"])", R"(["out/*"])");
// The sleep of 30 s outlasts the limit of 2 minutes, which with a minute of 50 ms is over after
// 100 ms.
const std::string kLang = Regel("lang", R"(["sh","-c","echo los; sleep 30"])", R"(["out/*"])");
// Ends with 0 but writes nothing, so the missing results alone make the order fail. Two patterns
// show how the message joins them.
const std::string kLeer = Regel("leer", R"(["sh","-c","true"])", R"(["out/*.zip","bin/*"])");
// 600 minutes of 50 ms: 30 s, longer than any test waits.
const std::string kWarten =
    Regel("warten", R"(["sh","-c","echo a; sleep 0.3; echo b; sleep 30"])", R"(["out/*"])", "", 600);
// Meant for another system, so on linux the order has to be refused before its command starts.
const std::string kFenster =
    R"({"name":"fenster","system":"windows","befehl":["cmd"],"ergebnisse":["x"],"zeitlimit_minuten":1})";
// The step ends with 1 although it wrote its report, as a test run with red tests does. The art
// "pruefen" sends it to the evaluation instead of the failure branch.
const std::string kTesten = Regel("testen", R"(["sh","-c","mkdir -p t && printf '<TestRun/>' > t/a.trx; exit 1"])",
                                  R"(["t/*"])", R"(,"art":"pruefen")");

std::string Auftragsjson(const modell::Bauauftrag& auftrag) { return modell::ModellJson::Schreibe(auftrag); }

}  // namespace

class BauausfuehrerTest : public fixtur::AusfuehrerTest {
protected:
    // Puts all seven rules into one file, so that orders for success, failure, time limit and
    // refusal can run against the same repository.
    void Anlegen() {
        repos.Anlegen({{"steuerhof-vorschriften.json",
                        fixtur::Vorschriftendatei({kBauen, kDrei, kLang, kLeer, kWarten, kFenster, kTesten})}});
    }

    // Needs Ausfuehrer() before it, which sets the executor used here. The call blocks until the
    // order is done, so its reports can be read right after it. The default token belongs to no
    // stop source and can therefore not be stopped.
    void Laufe(const modell::Bauauftrag& auftrag, std::stop_token stop = {}) {
        ausfuehrer->AusfuehrenAsync(auftrag, stop);
    }

    // The one final report of an order after its running report.
    fixtur::Meldung Schluss(std::int64_t nr) {
        auto meldungen = Meldungen(nr);
        EXPECT_GE(meldungen.size(), 1u);
        // EXPECT does not leave the function, and ASSERT cannot be used where a value is returned.
        // Without this return, front() would read from an empty vector.
        if (meldungen.empty()) return {};
        EXPECT_EQ(meldungen.front().Zustand, "Laeuft");
        // Interim reports depend on timing, so their number is open but their state is not. With
        // three reports, index 1 is checked here and index 2 is returned; with a single one the
        // loop does nothing and the running report itself comes back, which fails the caller's
        // check.
        for (std::size_t i = 1; i + 1 < meldungen.size(); ++i) EXPECT_EQ(meldungen[i].Zustand, "Laeuft");
        return meldungen.back();
    }
};

TEST_F(BauausfuehrerTest, ASuccessfulBuildIsReportedUploadedAndCleanedUp) {
    Anlegen();
    Ausfuehrer();
    Laufe(Auftrag(1, "bauen"));

    auto meldungen = Meldungen(1);
    // ASSERT, because the lines below index both reports.
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].Zustand, "Laeuft");
    EXPECT_EQ(meldungen[0].Protokoll, "Baue bauen aus main auf pc1 …");
    EXPECT_EQ(meldungen[0].Minuten, 2);
    EXPECT_EQ(meldungen[1].Zustand, "Fertig");
    // The blank line comes from two line breaks: the one that ends the step's output and the one
    // before the closing line.
    EXPECT_EQ(meldungen[1].Protokoll, "gebaut\n\n[Steuerhof] 1 Ergebnis(se) hochgeladen.");
    EXPECT_EQ(meldungen[1].Minuten, std::nullopt);

    auto hoch = dienst.Anfragen("PUT", "/api/bauauftraege/1/ergebnisse/out/a.zip");
    ASSERT_EQ(hoch.size(), 1u);
    EXPECT_EQ(hoch[0].Inhalt, "ok");
    // The hash covers exactly the two bytes of the file. The step writes them with printf, since
    // echo would add a line break and change both body and hash.
    EXPECT_EQ(hoch[0].Kopfzeilen.Wert("X-Sha256"), plattform::Sha256Hex(std::string_view("ok")));
    EXPECT_FALSE(fs::exists(Worktree(1)));
    // Deleting the folder alone would leave its entry in git's list of worktrees, so the entry is
    // checked apart from the folder.
    EXPECT_EQ(Git(repos.Repo, {"worktree", "list", "--porcelain"}).find("steuerhof-bau"), std::string::npos);
    // The operator's working folder is untouched.
    EXPECT_FALSE(fs::exists(repos.Repo / "out"));
}

// The helper holds its connection to the service while the step runs; the step sees none of it.
TEST_F(BauausfuehrerTest, AStepFindsOnlyItsStandardStreamsOpen) {
    // ls lists its own descriptors, which it inherited through sh, so whatever the helper leaks
    // into a step shows up in the transcript. The zip is written only to let the order end as a
    // success.
    const auto fds = Regel("fds", R"(["sh","-c","ls -l /proc/self/fd/; mkdir -p out && printf ok > out/a.zip"])",
                           R"(["out/*.zip"])");
    repos.Anlegen({{"steuerhof-vorschriften.json", fixtur::Vorschriftendatei({fds})}});
    Ausfuehrer();
    Laufe(Auftrag(1, "fds"));
    const auto schluss = Schluss(1);
    EXPECT_EQ(schluss.Zustand, "Fertig");
    const auto liste = schluss.Protokoll.value_or("");
    // Shows that the listing really arrived. An empty transcript would also have no surplus
    // descriptors and would pass the next check.
    EXPECT_NE(liste.find(" 2 -> "), std::string::npos) << liste;
    EXPECT_EQ(attrappen::deskriptoren::Uebrige(liste), std::vector<std::string>{}) << liste;
}

// Four orders run one after the other on the same executor, each ending in another way, so a
// failed order must not disturb the next.
TEST_F(BauausfuehrerTest, FailedStepsNameTheProgramAndTheirCode) {
    Anlegen();
    Ausfuehrer();
    Laufe(Auftrag(2, "drei"));
    auto drei = Schluss(2);
    EXPECT_EQ(drei.Zustand, "Fehlgeschlagen");
    EXPECT_EQ(drei.Protokoll, "kaputt\n\n[Steuerhof] sh endete mit 3.");

    // The limit of 2 minutes, with a minute of 50 ms.
    Laufe(Auftrag(3, "lang"));
    auto lang = Schluss(3);
    EXPECT_EQ(lang.Zustand, "Fehlgeschlagen");
    // Two lines explain the end: the time limit, written into the transcript when it struck, and
    // the closing line, where -1 stands in place of an exit code of the step.
    EXPECT_EQ(lang.Protokoll,
              "los\n[Steuerhof] Zeitlimit von 2 Minuten überschritten.\n\n[Steuerhof] sh endete mit -1.");

    Laufe(Auftrag(4, "leer"));
    auto leer = Schluss(4);
    EXPECT_EQ(leer.Zustand, "Fehlgeschlagen");
    // With an empty transcript the message stands alone, without the blank line that follows a
    // step's output.
    EXPECT_EQ(leer.Protokoll, "[Steuerhof] Keine Ergebnisse nach den Mustern out/*.zip, bin/*.");

    // A test rule whose step exits 1 goes to the evaluation, not to the failure branch.
    Laufe(Auftrag(5, "testen"));
    auto testen = Schluss(5);
    // No test is counted as red, yet the order is: a step that ended with 1 and a report without
    // results do not make a green run.
    EXPECT_EQ(testen.Zustand, "Rot");
    EXPECT_EQ(testen.Protokoll, "\n[Steuerhof] 0 bestanden · 0 rot · 0 übersprungen; 1 Ergebnis(se) hochgeladen.");
    for (int nr = 2; nr <= 5; ++nr) EXPECT_FALSE(fs::exists(Worktree(nr))) << nr;
}

TEST_F(BauausfuehrerTest, RefusalsAreReportedBeforeAnythingRuns) {
    Anlegen();
    // Bauen is the setting that lists the rules this computer may build. An empty Text marks the
    // one case that has to succeed.
    struct Fall {
        modell::Bauauftrag Auftrag;
        plattform::JsonWert Bauen;
        std::string Text;
    };
    auto ohneProjekt = Auftrag(0, "bauen");
    ohneProjekt.Projekt = "anderes";
    // The permission cases differ only in the setting: "bau*" covers bauen as a pattern, a list
    // with just drei does not, and null permits nothing. The last two names must not reach git as
    // a branch, since it would read "-main" as an option and "a..b" as a range.
    std::vector<Fall> faelle{
        {ohneProjekt, "alle", "Kein lokaler Pfad für anderes auf pc1."},
        {Auftrag(0, "fehlt"), "alle", "Vorschrift fehlt steht nicht in steuerhof-vorschriften.json."},
        {Auftrag(0, "bauen"), plattform::JsonWert::array({"drei", "bau*"}), ""},
        {Auftrag(0, "bauen"), plattform::JsonWert::array({"drei"}),
         "Vorschrift bauen ist auf pc1 nicht freigeschaltet."},
        {Auftrag(0, "bauen"), nullptr, "Vorschrift bauen ist auf pc1 nicht freigeschaltet."},
        {Auftrag(0, "fenster"), "alle", "Vorschrift fenster ist für windows, dieser Rechner ist linux."},
        {Auftrag(0, "bauen", "-main"), "alle", "Ungültiger Stand."},
        {Auftrag(0, "bauen", "a..b"), "alle", "Ungültiger Stand."},
    };
    std::int64_t nr = 20;
    for (auto& fall : faelle) {
        fall.Auftrag.Nr = ++nr;
        // The settings are handed over when the executor is created, so each case needs a new one.
        Ausfuehrer(Einstellungen(fall.Bauen));
        Laufe(fall.Auftrag);
        auto meldungen = Meldungen(nr);
        if (fall.Text.empty()) {
            EXPECT_EQ(meldungen.back().Zustand, "Fertig") << nr;
            continue;
        }
        // A single report means that the order was refused before its running report.
        ASSERT_EQ(meldungen.size(), 1u) << fall.Text;
        EXPECT_EQ(meldungen[0].Zustand, "Fehlgeschlagen");
        EXPECT_EQ(meldungen[0].Protokoll, "[Steuerhof] " + fall.Text);
        EXPECT_FALSE(fs::exists(Worktree(nr)));
    }
}

// Two definitions of one rule are in play. Origin's has to pass the checks first, then the
// branch's is read and checked, and its step is the one that runs.
TEST_F(BauausfuehrerTest, TheBranchesOwnDefinitionRunsAfterTheChecksPassForIt) {
    Anlegen();
    // The branch being built redefines "bauen" (another step and limit) and "drei" (another system).
    Git(repos.Quelle, {"checkout", "-q", "-b", "zweig"});
    repos.Committe(
        {{"steuerhof-vorschriften.json",
          fixtur::Vorschriftendatei(
              {Regel("bauen", R"(["sh","-c","mkdir -p out && printf z > out/z.zip && echo zweig"])", R"(["out/*.zip"])",
                     R"(,"freigabe_wie":["drei"])"),
               R"({"name":"drei","system":"windows","befehl":["cmd"],"ergebnisse":["x"],"zeitlimit_minuten":9})"})}});
    Ausfuehrer();
    Laufe(Auftrag(30, "bauen", "zweig"));
    auto meldungen = Meldungen(30);
    ASSERT_EQ(meldungen.size(), 2u);
    // The running report still names origin's limit.
    EXPECT_EQ(meldungen[0].Minuten, 2);
    EXPECT_EQ(meldungen[1].Protokoll, "zweig\n\n[Steuerhof] 1 Ergebnis(se) hochgeladen.");
    // Only the branch's step writes z.zip; origin's would have uploaded a.zip.
    EXPECT_EQ(Hochgeladen(30).count("out/z.zip"), 1u);

    Laufe(Auftrag(31, "drei", "zweig"));
    // Origin's drei is for linux and passes, so the running report goes out first. The refusal
    // comes from the branch's definition and is the second report, unlike a refusal by origin's
    // rule, which comes alone.
    auto drei = Schluss(31);
    EXPECT_EQ(drei.Zustand, "Fehlgeschlagen");
    EXPECT_EQ(drei.Protokoll, "[Steuerhof] Vorschrift drei ist für windows, dieser Rechner ist linux.");
    EXPECT_FALSE(fs::exists(Worktree(31)));
}

// The computer permits "release" and the rule is called "paket", so FreigabeWie is its only way to
// permission. PruefeZulassung takes the definition to be built first and origin's second. If the
// first counted, a branch could permit itself by committing a changed rule.
TEST_F(BauausfuehrerTest, OnlyOriginsRuleGrantsPermissionThroughFreigabeWie) {
    auto& a = Ausfuehrer(Einstellungen(plattform::JsonWert::array({"release"})));
    modell::Bauvorschrift origin{.Name = "paket", .System = "linux"};
    auto freigegeben = origin;
    freigegeben.FreigabeWie = modell::TexteVon({"release"});

    // The branch's definition names an allowed rule; origin's does not: refused.
    EXPECT_THROW(a.PruefeZulassung(freigegeben, origin), plattform::UngueltigeOperation);
    // Origin's names it: allowed, whatever the branch's definition says.
    EXPECT_NO_THROW(a.PruefeZulassung(origin, freigegeben));
    EXPECT_NO_THROW(a.PruefeZulassung(freigegeben, freigegeben));
}

TEST_F(BauausfuehrerTest, AnAbortEndsTheStepWithoutAFinalReport) {
    Anlegen();
    auto laufend = Auftragsjson(modell::Bauauftrag{.Nr = 40, .Zustand = modell::BauZustand::Laeuft});
    auto abgebrochen = Auftragsjson(modell::Bauauftrag{.Nr = 40, .Zustand = modell::BauZustand::Abgebrochen});
    // The first read finds the order still running and the second finds it aborted, so the watch
    // has to go on after an answer that changes nothing.
    dienst.AntworteNacheinander("GET", "/api/bauauftraege/40", {Antwort::Json(laufend), Antwort::Json(abgebrochen)});
    Ausfuehrer();
    auto beginn = std::chrono::steady_clock::now();
    Laufe(Auftrag(40, "warten"));
    // The step would sleep for 30 s, and its limit of 600 minutes of 50 ms is just as long. Less
    // than 10 s therefore means that the abort ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - beginn, 10s);

    auto meldungen = Meldungen(40);
    ASSERT_GE(meldungen.size(), 1u);
    // The service already holds the aborted state, so even the last report is a running one.
    for (const auto& meldung : meldungen) EXPECT_EQ(meldung.Zustand, "Laeuft") << meldung.Protokoll.value_or("");
    // The interim report sent the transcript behind the header.
    EXPECT_NE(
        std::find_if(meldungen.begin(), meldungen.end(),
                     [](const fixtur::Meldung& m) { return m.Protokoll == "Baue warten aus main auf pc1 …\na\n"; }),
        meldungen.end());
    // Exactly two: after the aborted answer the watch reads no more.
    EXPECT_EQ(dienst.Anfragen("GET", "/api/bauauftraege/40").size(), 2u);
    EXPECT_FALSE(fs::exists(Worktree(40)));
}

TEST_F(BauausfuehrerTest, AStoppingHelperStillSendsTheFinalReport) {
    Anlegen();
    Ausfuehrer();
    std::stop_source runde;
    // Laufe blocks until the order is done, so it needs its own thread for the stop to arrive in
    // the middle of the step.
    auto lauf = std::async(std::launch::async, [&] { Laufe(Auftrag(41, "warten"), runde.get_token()); });
    // The interim report shows that the step runs.
    for (int i = 0; i < 500 && Meldungen(41).size() < 2; ++i) std::this_thread::sleep_for(10ms);
    runde.request_stop();
    lauf.get();

    auto schluss = Schluss(41);
    EXPECT_EQ(schluss.Zustand, "Fehlgeschlagen");
    ASSERT_TRUE(schluss.Protokoll);
    // Just the end is compared, because how much output stands before it depends on when the stop
    // arrived. The report has to get through although the order's token is already stopped.
    EXPECT_TRUE(schluss.Protokoll->ends_with("\n[Steuerhof] Abgebrochen."))
        << *schluss.Protokoll;
    EXPECT_FALSE(fs::exists(Worktree(41)));
}

// The name of the rule decides which handler takes an order. A bare prefix such as "ki-" and
// another case such as "Reinigen" do not count as a kind; they are looked up in the rule file,
// which is why that file has to exist here.
TEST_F(BauausfuehrerTest, KindsWithoutTheirSubsystemAreRefusedByName) {
    Anlegen();
    auto& a = Ausfuehrer();
    struct Fall {
        const char* Vorschrift;
        const char* Text;
    };
    std::int64_t nr = 50;
    for (auto [vorschrift, text] : {
             // Without endpoints and AI tools the handlers refuse before anything runs.
             Fall{"faehigkeit-bild", "[Steuerhof] Fähigkeit bild ist auf pc1 nicht eingerichtet."},
             Fall{"ki-arbeit", "[Steuerhof] KI-Aufträge sind auf pc1 nicht eingerichtet."},
             Fall{"werkzeug-installieren", "[Steuerhof] Die Werkzeugpflege ist auf pc1 nicht eingerichtet."},
             Fall{"admin-beenden", "[Steuerhof] Die Werkzeugpflege ist auf pc1 nicht eingerichtet."},
             // Kinds whose input or branch is missing fail before their running report.
             Fall{"roadmap-fassung", "[Steuerhof] Die Eingabe des Roadmap-Nachtrags fehlt oder ist ungültig."},
             Fall{"zweig-senden", "[Steuerhof] Ungültiger Zweig „main“."},
             Fall{"fremdbau-cmake",
                  "[Steuerhof] pc1 nimmt keine Fremdbauten an.\n[Fremdbau] aufgeräumt: auf pc1 liegt nichts mehr "
                  "(Arbeitsordner, Quelle in der Ablage weg).\n"},
             Fall{"reinigen", "[Steuerhof] pc1 nimmt keine Reinigungsaufträge an."},
             // Names that only look like a kind are rule-based builds.
             Fall{"ki-", "[Steuerhof] Vorschrift ki- steht nicht in steuerhof-vorschriften.json."},
             Fall{"faehigkeit-", "[Steuerhof] Vorschrift faehigkeit- steht nicht in steuerhof-vorschriften.json."},
             Fall{"fremdbau-xyz", "[Steuerhof] Vorschrift fremdbau-xyz steht nicht in steuerhof-vorschriften.json."},
             Fall{"Reinigen", "[Steuerhof] Vorschrift Reinigen steht nicht in steuerhof-vorschriften.json."},
         }) {
        a.AusfuehrenAsync(Auftrag(++nr, vorschrift), {});
        auto meldungen = Meldungen(nr);
        // One report, and no running report before it, holds for all twelve names.
        ASSERT_EQ(meldungen.size(), 1u) << vorschrift;
        EXPECT_EQ(meldungen[0].Zustand, "Fehlgeschlagen");
        EXPECT_EQ(meldungen[0].Protokoll, text);
        EXPECT_EQ(meldungen[0].Minuten, std::nullopt);
    }
}

TEST_F(BauausfuehrerTest, OneOrderAtATime) {
    Anlegen();
    auto liste = "[" + Auftragsjson(Auftrag(60, "drei")) + "," + Auftragsjson(Auftrag(61, "warten")) + "]";
    // The list is handed out once, then an empty one follows for the last round of this test.
    dienst.AntworteNacheinander("GET", "/api/bauauftraege", {Antwort::Json(liste), Antwort::Json("[]")});
    auto& a = Ausfuehrer();

    // While a round holds the lock, another one asks nothing.
    ASSERT_TRUE(a.Auftragssperre().Versuche());
    EXPECT_TRUE(a.Beschaeftigt());
    EXPECT_EQ(a.AbholenAsync({}), 0);
    EXPECT_EQ(dienst.Anzahl(), 0u);
    a.Auftragssperre().Gib();

    std::stop_source runde;
    auto erste = std::async(std::launch::async, [&] { return a.AbholenAsync(runde.get_token()); });
    // Order 61 runs: a tick now fetches nothing.
    for (int i = 0; i < 500 && Meldungen(61).size() < 2; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(a.Beschaeftigt());
    // The count before and after the tick is compared, because the round in progress has already
    // fetched the list itself.
    auto vorher = dienst.Anfragen("GET", "/api/bauauftraege").size();
    EXPECT_EQ(a.AbholenAsync({}), 0);
    EXPECT_EQ(dienst.Anfragen("GET", "/api/bauauftraege").size(), vorher);
    runde.request_stop();
    // The result counts the orders of the list, including order 61, which the stop cut short.
    // Without the stop, that order would go on for about 30 s.
    EXPECT_EQ(erste.get(), 2);
    EXPECT_FALSE(a.Beschaeftigt());
    EXPECT_EQ(Meldungen(60).back().Zustand, "Fehlgeschlagen");
    EXPECT_EQ(a.AbholenAsync({}), 0);
}

// Whatever escapes an order's handler fails that order with its cause; the rest of the list runs.
TEST_F(BauausfuehrerTest, AnErrorOutsideTheRunFailsItsOrderAndTheRoundGoesOn) {
    Anlegen();
    // The middle order is the one that goes wrong, so orders 70 and 72 show that those before and
    // after it still run.
    auto zweite = Auftrag(71, "bauen");
    zweite.Projekt = "kaputt";
    auto liste = "[" + Auftragsjson(Auftrag(70, "drei")) + "," + Auftragsjson(zweite) + "," +
                 Auftragsjson(Auftrag(72, "drei")) + "]";
    dienst.Antworte("GET", "/api/bauauftraege", Antwort::Json(liste));
    auto einstellungen = Einstellungen();
    auto repo = repos.Repo.string();
    // Built by hand instead of through Ausfuehrer(), because the lookup of the project has to
    // throw here and the error lines have to be collected.
    ausfuehrer = std::make_unique<Bauausfuehrer>(
        kunde, kunde, starter, einstellungen,
        [repo](std::string_view projekt) -> std::optional<std::string> {
            // A failure of the lookup is none of the run's errors: the round reports it.
            if (projekt == "kaputt") throw plattform::HttpFehler("Verbindung verloren");
            return repo;
        },
        [repo] { return std::vector<std::string>{repo}; }, Bauausfuehrer::RepoPaare{},
        BauausfuehrerOptionen{.Fehler = [this](std::string_view zeile) {
            std::lock_guard sperre(fehlerMutex);
            fehler.emplace_back(zeile);
        }});

    EXPECT_EQ(ausfuehrer->AbholenAsync({}), 3);
    EXPECT_EQ(Meldungen(70).back().Zustand, "Fehlgeschlagen");
    auto kaputt = Meldungen(71);
    // The lookup threw before the running report, so the failure is the order's single report.
    ASSERT_EQ(kaputt.size(), 1u);
    EXPECT_EQ(kaputt[0].Zustand, "Fehlgeschlagen");
    EXPECT_EQ(kaputt[0].Protokoll, "[Steuerhof] Verbindung verloren");
    EXPECT_EQ(Meldungen(72).back().Zustand, "Fehlgeschlagen");
    EXPECT_EQ(fehler, std::vector<std::string>{"Auftrag 71 (bauen): Verbindung verloren"});
    // The lock was released: the next round runs.
    dienst.Antworte("GET", "/api/bauauftraege", Antwort::Json("[" + Auftragsjson(Auftrag(73, "drei")) + "]"));
    EXPECT_EQ(ausfuehrer->AbholenAsync({}), 1);
    EXPECT_EQ(Meldungen(73).back().Zustand, "Fehlgeschlagen");

    // A service that fails gives an empty list.
    dienst.Antworte("GET", "/api/bauauftraege", Antwort::Leer(500));
    EXPECT_EQ(ausfuehrer->AbholenAsync({}), 0);
}

// The limit is 7999 less the length of the header, but at least 1000. The header counts in
// characters: the first has 25, with the ellipsis as one although it takes three bytes. 6998
// leaves 1001 and 6999 leaves 1000; 7200 would leave 799 and is raised to 1000.
TEST(Bauausfuehrer, TranscriptLimitFollowsTheHeader) {
    EXPECT_EQ(Bauausfuehrer::Mitschriftgrenze("Baue x aus main auf pc1 …"), 7999u - 25u);
    EXPECT_EQ(Bauausfuehrer::Mitschriftgrenze(std::string(6998, 'k')), 1001u);
    EXPECT_EQ(Bauausfuehrer::Mitschriftgrenze(std::string(6999, 'k')), 1000u);
    EXPECT_EQ(Bauausfuehrer::Mitschriftgrenze(std::string(7200, 'k')), 1000u);
}

}  // namespace orvane::helfer
