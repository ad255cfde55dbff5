// The release run of a rule with `Fassung` (a real `sh` release script in the repository) and the
// roadmap follow-up after a release, against the stand-in service and a real origin.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "helfer/ki/Roadmapdatei.h"
#include "modell/bau/ZweigreviewAuftrag.h"
#include "tests/helfer/ki/ReviewFixtur.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
namespace fs = std::filesystem;

// Fixture for release runs. The rule's script is a real shell script whose behaviour depends on
// flag files outside the repository, so a test can change a step without committing anything.
class FassungTest : public fixtur::ReviewTest {
protected:
    // While this file exists, the "setzen" step succeeds but leaves version.txt as it is.
    fs::path keinSetzen = repos.Ordner / "kein-setzen";
    // Armed by a second file with ".an" appended. The first "pruefen" then creates this file and
    // pushes a commit to main; the next one finds it and fails.
    fs::path gemerged = repos.Ordner / "gemerged";
    // While this file exists, "pruefen" sleeps for five seconds, which gives an abort time to be
    // noticed.
    fs::path langsam = repos.Ordner / "langsam";

    // The script's "pruefen" can move main on (once) and fail on the next call, when told to.
    FassungTest() {
        // "stand" prints a line of chatter before "Prod 1.2", so the version has to be found
        // behind other output. An `if` whose condition is false exits with 0, so "pruefen" passes
        // when it is not armed; likewise "setzen" exits with 0 when its flag file stops it. The
        // commit brings its own identity along and so needs no git configuration.
        const std::string skript =
            "case \"$1\" in\n"
            "stand) echo 'baue …'; echo \"Prod $(cat version.txt)\" ;;\n"
            "setzen) [ -f '" + keinSetzen.string() + "' ] || echo \"$2\" > version.txt ;;\n"
            "pruefen) [ -f '" + langsam.string() + "' ] && sleep 5\n"
            "  if [ -f '" + gemerged.string() + ".an' ]; then\n"
            "  [ -f '" + gemerged.string() + "' ] && { echo 'rot nach Merge'; exit 1; }\n"
            "  : > '" + gemerged.string() + "'\n"
            "  (cd '" + repos.Quelle.string() + "' && git pull -q origin main && echo n > neu.txt && git add neu.txt &&"
            " git -c user.name=T -c user.email=t@e commit -qm neu && git push -q origin HEAD)\n"
            "fi ;;\n"
            "ausliefern) echo \"ausgeliefert $(cat version.txt)\" ;;\n"
            "esac\n";
        Anlegen({{"version.txt", "1.2\n"},
                 {"release.sh", skript},
                 {"steuerhof-vorschriften.json",
                  fixtur::Vorschriftendatei({fixtur::Regel("fassung-prod", R"(["sh","release.sh"])", R"(["x"])",
                                                           R"(,"fassung":true)", 200)})}});
        dienst.Antworte("POST", "/api/merge/sperren", Antwort::Leer(200));
        dienst.Antworte("POST", "/api/merge/freigeben", Antwort::Leer(200));
        // By default the service reserves 1.3, the number after the 1.2 in version.txt.
        Bauen(R"({"art":"Bauen","text":"reserviert","nummer":"1.3"})");
        dienst.Antworte("POST", "/api/versionen/ausliefern", Antwort::Json(R"({"art":"Ausliefern","text":"los"})"));
        dienst.Antworte("POST", "/api/versionen/erstellt", Antwort::Json(R"({"art":"Erstellt","text":"eingetragen"})"));
    }
    // Sets the service's answer to a registration. A later call replaces the earlier answer, which
    // lets one test run several orders with different outcomes.
    void Bauen(const std::string& antwort) { dienst.Antworte("POST", "/api/versionen/anmelden", Antwort::Json(antwort)); }
};

TEST_F(FassungTest, AReleaseIsPushedDeliveredAndTagged) {
    Ausfuehrer().AusfuehrenAsync(Auftrag(80, "fassung-prod"), {});
    auto meldungen = Meldungen(80);
    ASSERT_EQ(meldungen.size(), 3u);
    // The release puts one commit on top of main, so its parent on origin is the state the run
    // started from.
    auto basis = std::string(plattform::Text::Getrimmt(fixtur::Git(repos.Origin, {"rev-parse", "main~1"})));
    EXPECT_EQ(meldungen[1].Protokoll, "Fassung Prod 1.3 (bisher 1.2) aus " + basis.substr(0, 10) + " auf pc1 …");
    auto commit = OriginMain();
    EXPECT_EQ(meldungen[2].Zustand, "Fertig");
    // The closing report lists the steps in the order they ran. "ausliefern" prints 1.3 because it
    // runs after "setzen" has rewritten version.txt.
    EXPECT_EQ(meldungen[2].Protokoll, "[Steuerhof] Fassung Prod 1.3 ausgeliefert: " + commit.substr(0, 10) +
                                          " auf main, Tag prod-v1.3 ([stand] endete mit 0, [setzen] endete mit 0, "
                                          "[pruefen] endete mit 0, [ausliefern] endete mit 0); eingetragen\n"
                                          "ausgeliefert 1.3");
    EXPECT_EQ(fixtur::Git(repos.Origin, {"show", "main:version.txt"}), "1.3\n");
    // The suffix ^{commit} resolves the tag down to its commit, so the comparison holds for an
    // annotated tag as well as a plain one.
    EXPECT_EQ(plattform::Text::Getrimmt(fixtur::Git(repos.Origin, {"rev-parse", "prod-v1.3^{commit}"})), commit);
    auto anmeldung = Posts("/api/versionen/anmelden").at(0);
    EXPECT_EQ(anmeldung["sitzung"], "fassung-80");
    // The run works out 1.3 from the old 1.2 and sends it along; the service's answer comes only
    // after this request.
    EXPECT_EQ(anmeldung["fassung"], "1.3");
    EXPECT_EQ(anmeldung["stand"], "1.2");
    // The registration names the commit the release is built from, while the later "erstellt"
    // names the commit that was pushed.
    EXPECT_EQ(anmeldung["commit"], basis);
    EXPECT_EQ(Posts("/api/versionen/erstellt").at(0)["commit"], commit);
    EXPECT_EQ(dienst.Anfragen("POST", "/api/merge/freigeben").size(), 1u);
    EXPECT_FALSE(fs::exists(Worktree(80)));
}

TEST_F(FassungTest, NothingIsBuiltOrTheReservationIsWithdrawn) {
    auto& a = Ausfuehrer();
    // Taken before the first order, so the comparison further down covers both the order that
    // built nothing and the one that failed.
    const auto vorher = OriginMain();
    Bauen(R"({"art":"Mitfahren","text":"fährt mit"})");
    a.AusfuehrenAsync(Auftrag(81, "fassung-prod"), {});
    EXPECT_EQ(Meldungen(81).back().Zustand, "Fertig");
    // Riding along with another release counts as finished, not as failed.
    EXPECT_EQ(Meldungen(81).back().Protokoll, "[Steuerhof] Fassung Prod: nichts gebaut – Mitfahren: fährt mit");

    Bauen(R"({"art":"Bauen","text":"reserviert","nummer":"1.3"})");
    // The step still exits with 0, so the run can notice only by looking at the source that the
    // number is missing.
    plattform::Datei::Ersetze(keinSetzen, "");
    a.AusfuehrenAsync(Auftrag(82, "fassung-prod"), {});
    EXPECT_EQ(Meldungen(82).back().Zustand, "Fehlgeschlagen");
    EXPECT_EQ(Meldungen(82).back().Protokoll,
              "[Steuerhof] Schritt setzen hat nichts geändert (1.3 steht nicht in der Quelle). ([stand] endete mit 0, "
              "[setzen] endete mit 0, [pruefen] endete mit 0) – nichts nach main gepusht.");
    auto erstellt = Posts("/api/versionen/erstellt");
    // Two orders have run but only one withdrawal arrives, since order 81 never got a reservation.
    ASSERT_EQ(erstellt.size(), 1u);
    EXPECT_EQ(erstellt[0]["abgebrochen"], true);
    EXPECT_EQ(OriginMain(), vorher);

    // Main moves on while the tests run: the merge is tested again, and red pushes nothing.
    fs::remove(keinSetzen);
    // Arms the script. The flag that blocked "setzen" had to go first, or the run would fail for
    // the old reason.
    plattform::Datei::Ersetze(fs::path(gemerged.string() + ".an"), "");
    // Drops the requests recorded so far, so the first entry and the counts below belong to order
    // 83 alone.
    dienst.Vergiss();
    a.AusfuehrenAsync(Auftrag(83, "fassung-prod"), {});
    EXPECT_EQ(Meldungen(83).back().Zustand, "Fehlgeschlagen");
    // "pruefen" appears twice: 0 for the release on the old main, then 1 for the merge with the
    // new commit.
    EXPECT_EQ(Meldungen(83).back().Protokoll,
              "[Steuerhof] Tests rot (Schritt pruefen endete mit 1): rot nach Merge ([stand] endete mit 0, [setzen] "
              "endete mit 0, [pruefen] endete mit 0, [pruefen] endete mit 1) – nichts nach main gepusht.");
    // The tip of main is the commit the script pushed, so nothing of the release came after it.
    EXPECT_EQ(fixtur::Git(repos.Origin, {"log", "-1", "--format=%s", "main"}), "neu\n");
    EXPECT_EQ(Posts("/api/versionen/erstellt").at(0)["abgebrochen"], true);
    EXPECT_EQ(dienst.Anfragen("POST", "/api/merge/freigeben").size(), 1u);
    EXPECT_TRUE(fixtur::Git(repos.Origin, {"tag", "--list"}).empty());
}

TEST_F(FassungTest, AnAbortAtTheServiceWithdrawsTheReservationQuietly) {
    // Without the slow step the run could reach its push before the abort is seen.
    plattform::Datei::Ersetze(langsam, "");
    // The service aborts the order only once the run has reported its version, so that the
    // reservation exists when the abort is seen.
    auto angemeldet = std::make_shared<std::atomic<bool>>(false);
    // The flag is shared by both handlers through a shared pointer and is atomic, because requests
    // can arrive on other threads than the test's. Both texts must be in one report, so an early
    // "Laeuft" without a version does not trigger the abort.
    dienst.AntworteMit("POST", "/api/bauauftraege/84/stand", [angemeldet](const auto& anfrage) {
        if (anfrage.Inhalt.find("\"Laeuft\"") != std::string::npos &&
            anfrage.Inhalt.find("Fassung Prod") != std::string::npos)
            angemeldet->store(true);
        return Antwort::Leer(404);
    });
    dienst.AntworteMit("GET", "/api/bauauftraege/84", [angemeldet](const auto&) {
        return Antwort::Json(modell::ModellJson::Schreibe(modell::Bauauftrag{
            .Nr = 84,
            .Vorschrift = "fassung-prod",
            .Zustand = angemeldet->load() ? modell::BauZustand::Abgebrochen : modell::BauZustand::Laeuft}));
    });
    const auto vorher = OriginMain();
    Ausfuehrer().AusfuehrenAsync(Auftrag(84, "fassung-prod"), {});
    // However the reports fall between the run and the abort watch, none of them is final and the
    // last one carries the version line that made the service abort.
    auto meldungen = Meldungen(84);
    ASSERT_FALSE(meldungen.empty());
    // The order is already closed at the service, so the run sends no end state of its own.
    for (const auto& meldung : meldungen) EXPECT_EQ(meldung.Zustand, "Laeuft");
    EXPECT_NE(meldungen.back().Protokoll.value_or("").find("Fassung Prod 1.3"), std::string::npos);
    EXPECT_EQ(Posts("/api/versionen/erstellt").at(0)["abgebrochen"], true);
    EXPECT_EQ(OriginMain(), vorher);
    EXPECT_FALSE(fs::exists(Worktree(84)));
}

// UTF-8 byte order mark; the roadmap tests require that it survives a rewrite.
const std::string Bom = "\xEF\xBB\xBF";

// Builds a roadmap with three rows: the first always waits for its release number, the third is
// always open, and the state of the second is up to the caller.
std::string Roadmap(const std::string& zwei) {
    return Bom + "# Prod\n\n## Meilenstein 1 — Start\n\n| Nr | Aufgabe | Stand |\n|---|---|---|\n"
                 "| 1 | Eins | fertig (nächste Fassung) |\n| 2 | Zwei | " +
           zwei + " |\n| 3 | Drei | offen |\n";
}

// Sets up a history in which rows 1 and 2 are finished at the tag but row 2 is open again on main.
// Only a row that is finished in both places may get the number.
class RoadmapTest : public fixtur::ReviewTest {
protected:
    RoadmapTest() {
        Anlegen({{"Prod/docs/roadmap.md", Roadmap("fertig (nächste Fassung)")}});
        // The tag has to be set before the next commit, so that it keeps pointing at the roadmap
        // with both rows finished.
        fixtur::Git(repos.Quelle, {"tag", "prod-v1.3"});
        // Pushing commits does not carry a plain tag along, so it is pushed by name.
        fixtur::Git(repos.Quelle, {"push", "-q", "origin", "prod-v1.3"});
        // Row 2 was taken back on main since.
        repos.Committe({{"Prod/docs/roadmap.md", Roadmap("offen")}});
        dienst.Antworte("POST", "/api/merge/sperren", Antwort::Leer(200));
        dienst.Antworte("POST", "/api/merge/freigeben", Antwort::Leer(200));
    }
};

TEST_F(RoadmapTest, RowsOfTheReleaseGetItsNumber) {
    auto& a = Ausfuehrer();
    for (auto nr : {90, 91})
        dienst.Antworte("GET", "/api/bauauftraege/" + std::to_string(nr) + "/eingabe",
                        Antwort::Text(R"({"produkt":"prod","nummer":"1.3"})"));
    a.AusfuehrenAsync(Auftrag(90, "roadmap-fassung"), {});
    auto meldungen = Meldungen(90);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].Protokoll, "Roadmap nach Fassung prod 1.3 nachführen …");
    EXPECT_EQ(meldungen[0].Minuten, 30);
    auto commit = OriginMain();
    // One row is reported although two were finished at the tag. M1.1 stands for row 1 of
    // milestone 1.
    EXPECT_EQ(meldungen[1].Protokoll,
              "[Steuerhof] " + commit.substr(0, 10) + " nach main: Prod/docs/roadmap.md – 1 Zeilen „fertig (1.3)“: M1.1");
    auto neu = fixtur::Git(repos.Origin, {"show", "main:Prod/docs/roadmap.md"});
    // The expected text differs from the previous one in a single spot, so mark, other rows and
    // line ends must come back byte for byte. The length is taken from a string because the umlaut
    // takes more than one byte.
    EXPECT_EQ(neu, Roadmap("offen").replace(Roadmap("offen").find("fertig (nächste Fassung)"),
                                            std::string("fertig (nächste Fassung)").size(), "fertig (1.3)"));
    EXPECT_EQ(Posts("/api/merge/sperren").at(0)["sitzung"], "roadmap-fassung-90");

    // Once more: nothing is open any more.
    a.AusfuehrenAsync(Auftrag(91, "roadmap-fassung"), {});
    // A second run for the same release finds nothing to change and makes no commit.
    EXPECT_EQ(Meldungen(91).back().Protokoll, "[Steuerhof] Prod/docs/roadmap.md: keine Zeile „fertig (nächste "
                                              "Fassung)“ aus der Fassung 1.3 offen – nichts nachzutragen.");
    EXPECT_EQ(OriginMain(), commit);
    KeineOrdner(90);
    EXPECT_FALSE(fs::exists(eigenerTemp / "steuerhof-roadmap" / "90-fassung"));

    dienst.Antworte("GET", "/api/bauauftraege/92/eingabe", Antwort::Text(R"({"produkt":"prod","nummer":"9.9"})"));
    a.AusfuehrenAsync(Auftrag(92, "roadmap-fassung"), {});
    // Without a commit in the input the release is looked up by its tag; a missing tag ends in
    // this message.
    EXPECT_EQ(Meldungen(92).back().Protokoll,
              "[Steuerhof] Den Stand der Fassung (ohne Commit, Tag prod-v9.9) gibt es hier nicht.");
}

TEST_F(RoadmapTest, AnExecutableRoadmapStaysExecutable) {
    fs::permissions(repos.Quelle / "Prod/docs/roadmap.md", fs::perms::owner_exec | fs::perms::group_exec |
                                                               fs::perms::others_exec, fs::perm_options::add);
    // No file content is passed, so the changed mode bits are all there is to commit.
    repos.Committe({}, "ausführbar");
    dienst.Antworte("GET", "/api/bauauftraege/93/eingabe", Antwort::Text(R"({"produkt":"prod","nummer":"1.3"})"));
    Ausfuehrer().AusfuehrenAsync(Auftrag(93, "roadmap-fassung"), {});
    EXPECT_EQ(Meldungen(93).back().Zustand, "Fertig") << *Meldungen(93).back().Protokoll;
    EXPECT_NE(fixtur::Git(repos.Origin, {"show", "main:Prod/docs/roadmap.md"}).find("fertig (1.3)"), std::string::npos);
    // ls-tree starts its line with the six-digit mode, and 100755 is a regular executable file.
    EXPECT_EQ(fixtur::Git(repos.Origin, {"ls-tree", "main", "Prod/docs/roadmap.md"}).substr(0, 6), "100755");
    // The summary lists mode changes, so an empty one shows that the last commit touched only
    // content.
    EXPECT_EQ(fixtur::Git(repos.Origin, {"diff", "--summary", "main~1", "main"}), "");
}

TEST(RoadmapNachtragen, TheFirstRoadmapThatListsTheTaskCounts) {
    attrappen::TempOrdner wt;
    auto zeile = [](const std::string& stand) {
        return "## Meilenstein 1 — Start\n\n| Nr | Aufgabe | Stand |\n|---|---|---|\n| 1 | Eins | " + stand + " |\n";
    };
    wt.Schreibe("Steuerhof/docs/roadmap.md", Bom + zeile("offen"));
    // M1.1 leads to row 1 under "Meilenstein 1". "Wunsch" has no roadmap of its own at first.
    modell::ZweigreviewAuftrag teil{.Kennung = "M1.1", .Bereich = "Wunsch"};
    // A wish falls back to the product's own roadmap; the mark stays in front.
    EXPECT_EQ(Bauausfuehrer::RoadmapNachtragenAsync(wt.Pfad(), teil, {}, {}), "Steuerhof/docs/roadmap.md");
    EXPECT_EQ(plattform::Datei::LiesText(wt / "Steuerhof/docs/roadmap.md"), Bom + zeile("fertig (nächste Fassung)"));

    // The area lists the task as done already: no other roadmap is tried.
    wt.Schreibe("Wunsch/docs/roadmap.md", zeile("fertig (1.0)"));
    wt.Schreibe("Steuerhof/docs/roadmap.md", zeile("offen"));
    // The area's roadmap now lists the task, and that settles the search even though the row needs
    // no change. The open row in the product's roadmap must not be touched.
    EXPECT_EQ(Bauausfuehrer::RoadmapNachtragenAsync(wt.Pfad(), teil, {"X/docs/roadmap.md"}, {}), std::nullopt);
    EXPECT_EQ(plattform::Datei::LiesText(wt / "Steuerhof/docs/roadmap.md"), zeile("offen"));
}

}  // namespace

}  // namespace orvane::helfer
