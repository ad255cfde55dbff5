// The clean-up executor on real repositories, real files and real processes, against the
// stand-in service.

#include <gtest/gtest.h>

#include <thread>

#include "helfer/auftraege/Reiniger.h"
#include "modell/bau/Reinigung.h"
#include "plattform/Datei.h"
#include "plattform/Privattemp.h"
#include "tests/helfer/ReinigerFixtur.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using fixtur::Git;
using fixtur::Reinigungseingabe;
using fixtur::Ziel;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ReinigerTest : public ::testing::Test {
protected:
    fixtur::Repos repos;
    // A folder outside every root: not below the temporary folder nor beside a check-out.
    attrappen::TempOrdner draussen;
    DienstAttrappe dienst;
    // Makes a folder within the fixture the temporary root, so targets below it are allowed. It
    // reads repos.Ordner and so has to be declared after repos.
    plattform::Ordner::Umlenkung umlenkung{{.Temp = repos.Ordner / "tmp"}};
    std::shared_ptr<kunde::DienstKunde> kunde = std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms);
    fs::path zustand = repos.Ordner / "einstellungen" / "reinigung";
    // Guards fehler, and in one test the recorded paths, because a run calls back while the test
    // goes on.
    std::mutex mutex;
    std::vector<std::string> fehler;
    // Declared last and so destroyed first, while the mutex, the error list and the service its
    // callbacks and runs use still exist.
    std::unique_ptr<Reiniger> reiniger;

    // Sets the answers common to the tests: each report is accepted and no chat is open. The
    // temporary folder has to exist before targets are laid into it.
    ReinigerTest() {
        fs::create_directories(repos.Ordner / "tmp");
        repos.Anlegen({{"a.txt", "a\n"}});
        dienst.Antworte("POST", "/api/bauauftraege/*", DienstAttrappe::Antwort::Leer(204));
        dienst.Antworte("GET", "/api/chats", DienstAttrappe::Antwort::Json("[]"));
    }

    // Replaces the current Reiniger and puts its own Fehler callback in place of one in the
    // options. The other callbacks know a single project, "proj", which maps to the local clone.
    Reiniger& Neu(ReinigerOptionen optionen = {}) {
        optionen.Fehler = [this](std::string_view zeile) {
            std::lock_guard sperre(mutex);
            fehler.emplace_back(zeile);
        };
        reiniger = std::make_unique<Reiniger>(
            kunde, "pc1",
            [this](std::string_view projekt) -> std::optional<std::string> {
                if (projekt == "proj") return repos.Repo.string();
                return std::nullopt;
            },
            [this] { return std::vector<std::string>{repos.Repo.string()}; }, nullptr, zustand, std::move(optionen));
        return *reiniger;
    }

    // Has to be called before the order is accepted, since accepting fetches this input.
    void Eingabe(std::int64_t nr, const std::vector<Ziel>& ziele) {
        dienst.Antworte("GET", "/api/bauauftraege/" + std::to_string(nr) + "/eingabe",
                        DienstAttrappe::Antwort::Text(Reinigungseingabe(ziele)));
    }

    static modell::Bauauftrag Auftrag(std::int64_t nr) {
        return {.Nr = nr, .Projekt = "proj", .Vorschrift = "reinigen", .Stand = "main"};
    }

    // Reads the service's record anew on each call, so a later call can return more reports. A
    // null protokoll or zeitlimitMinuten leaves its field unset.
    std::vector<fixtur::Meldung> Meldungen(std::int64_t nr) const {
        std::vector<fixtur::Meldung> meldungen;
        for (const auto& anfrage : dienst.Anfragen("POST", "/api/bauauftraege/" + std::to_string(nr) + "/stand")) {
            auto json = plattform::Json::Lies(anfrage.Inhalt);
            fixtur::Meldung meldung;
            meldung.Zustand = json["zustand"].get<std::string>();
            if (!json["protokoll"].is_null()) meldung.Protokoll = json["protokoll"].get<std::string>();
            if (!json["zeitlimitMinuten"].is_null()) meldung.Minuten = json["zeitlimitMinuten"].get<std::int32_t>();
            meldungen.push_back(std::move(meldung));
        }
        return meldungen;
    }

    // Waits until a report in that state arrived; its text.
    std::optional<std::string> WarteAuf(std::int64_t nr, std::string_view zustand, std::string_view enthaelt = "") {
        // 400 rounds of 25 ms give a report about ten seconds to arrive.
        for (int i = 0; i < 400; ++i) {
            // Starts at the oldest report each time, so the first match in order of arrival is
            // returned. A report without text never matches, even when no text is asked for.
            for (const auto& meldung : Meldungen(nr))
                if (meldung.Zustand == zustand && meldung.Protokoll &&
                    meldung.Protokoll->find(enthaelt) != std::string::npos)
                    return meldung.Protokoll;
            std::this_thread::sleep_for(25ms);
        }
        // Nothing matched in time; callers assert on the empty result before they use the text.
        return std::nullopt;
    }

    // One pass over the targets of a fresh state.
    std::pair<std::vector<std::string>, Reinigungsstand> Durchgang(const std::vector<Ziel>& ziele) {
        auto eingabe = modell::Reinigung::Lies(Reinigungseingabe(ziele));
        EXPECT_TRUE(eingabe);
        // One empty line per target: empty stands for "not done yet", and a pass fills in the line
        // at the target's own index.
        Reinigungsstand stand{.Nr = 9,
                              .Projekt = "proj",
                              .Zeilen = modell::ListeVon(std::vector<std::string>(ziele.size())),
                              .Geprueft = modell::ListeVon(std::vector<std::int32_t>{}),
                              .Zweige = modell::TabelleVon(std::map<std::string, std::string>{})};
        // The pass writes its results into stand and returns the paths that are locked. Neu must
        // have been called before, as reiniger is null until then.
        auto gesperrt = reiniger->DurchgangAsync(stand, *eingabe, {});
        return {gesperrt, stand};
    }
};

// The squash leaves the branch outside main's ancestry, so a plain ancestry check would call it
// unmerged. The cleaner has to recognise the work in main by other means before it deletes the
// worktree and both copies of the branch.
TEST_F(ReinigerTest, SquashMergedWorktreeGoesWithItsBranch) {
    auto wt = repos.Ordner / "wt";
    fixtur::SquashWorktree(repos, wt, "feat/x");
    // The branch is left empty; the report still names feat/x, so it is found from the worktree
    // itself.
    Eingabe(5, {{"worktree", wt.string(), ""}});
    Neu().AnnehmenAsync(Auftrag(5), {});

    auto meldungen = Meldungen(5);
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen[0].Zustand, "Laeuft");
    EXPECT_EQ(meldungen[0].Protokoll, "Reinige 1 Ziel(e) auf pc1 …");
    // 1470 minutes are 24.5 hours, longer than the 24 hours after which a blocked run gives up.
    EXPECT_EQ(meldungen[0].Minuten, 1470);
    auto fertig = WarteAuf(5, "Fertig");
    ASSERT_TRUE(fertig);
    EXPECT_EQ(*fertig, "✓ worktree " + wt.string() +
                           " – Worktree weg; Zweig feat/x lokal gelöscht, auf origin gelöscht\n[Reinigung] Alles sauber.");
    // The final report may arrive before the run has ended, so the test waits for the end before
    // it looks at the state file.
    reiniger->WarteAufLaeufe();
    EXPECT_FALSE(fs::exists(wt));
    EXPECT_FALSE(fs::exists(reiniger->Datei(5)));
    // git branch --list prints nothing when no branch matches.
    EXPECT_EQ(Git(repos.Origin, {"branch", "--list", "feat/x"}), "");
    // One report at the start and one at the end, with none in between.
    EXPECT_EQ(Meldungen(5).size(), 2u);
}

// One pass gets nine targets, each with its own verdict. A target that is held back must not stop
// the ones after it, so finished and held ones alternate.
TEST_F(ReinigerTest, TargetsAreCheckedOneByOne) {
    Neu();
    // Both folders lie outside the roots; only the marker file in the second one sets them apart.
    auto unmarkiert = draussen / "unmarkiert";
    auto markiert = draussen / "markiert";
    fs::create_directories(unmarkiert);
    draussen.Schreibe("markiert/.steuerhof-reinigen", "");
    draussen.Schreibe("markiert/tief/datei", "x");

    auto geaendert = repos.Ordner / "geaendert";
    Git(repos.Repo, {"worktree", "add", "-q", "-b", "geaendert", geaendert.string()});
    // Changes a tracked file without a commit, which is work that would be lost with the worktree.
    std::ofstream(geaendert / "a.txt") << "anders\n";

    // A branch only on origin, whose work is not in main.
    Git(repos.Quelle, {"checkout", "-q", "-b", "x"});
    repos.Committe({{"x.txt", "x"}});
    // Back to main, so the new branch is not left checked out in this clone.
    Git(repos.Quelle, {"checkout", "-q", "main"});

    // A link inside a folder target, and a folder target that is itself a link.
    auto tmp = repos.Ordner / "tmp";
    attrappen::TempOrdner fremd;
    // This file lies behind both links and shows at the end whether deleting followed one of them.
    fremd.Schreibe("bleibt.txt", "bleibt");
    fs::create_directories(tmp / "mitlink");
    fs::create_directory_symlink(fremd.Pfad(), tmp / "mitlink" / "link");
    fs::create_directory_symlink(fremd.Pfad(), tmp / "link");
    // A target behind a link is judged where it really lies: outside the roots.
    fs::create_directory_symlink(draussen.Pfad(), tmp / "hinaus");
    fs::create_directories(draussen / "dahinter");

    auto [gesperrt, stand] = Durchgang({{"ordner", unmarkiert.string(), ""},
                                        {"ordner", markiert.string(), ""},
                                        {"worktree", geaendert.string(), ""},
                                        {"zweig", "", "x"},
                                        {"ordner", (tmp / "mitlink").string(), ""},
                                        {"ordner", (tmp / "link").string(), ""},
                                        {"ordner", (tmp / "hinaus" / "dahinter").string(), ""},
                                        {"datei", (repos.Repo / "a.txt").string(), ""},
                                        {"ordner", (tmp / "gibtsnicht").string(), ""}});
    // Held back is not the same as locked: a refused target gets its line and is not tried again,
    // so nothing is returned here.
    EXPECT_TRUE(gesperrt.empty());
    const std::string draussenText = "Liegt ausserhalb der erlaubten Wurzeln; als Testordner anmelden: leere Datei "
                                     ".steuerhof-reinigen hineinlegen.";
    // The lines stand in the order of the targets. Two successes delete nothing: branch x stays on
    // origin because its work is not in main, and a folder that does not exist counts as already
    // gone.
    std::vector<std::string> erwartet{
        "✗ angehalten: ordner " + unmarkiert.string() + " – " + draussenText,
        "✓ ordner " + markiert.string(),
        "✗ angehalten: worktree " + geaendert.string() +
            " – ungesicherte Änderungen (1 Datei(en), z. B. M a.txt) – nichts gelöscht.",
        "✓ zweig x – origin/x bleibt (steckt nicht in main)",
        "✓ ordner " + (tmp / "mitlink").string(),
        "✓ ordner " + (tmp / "link").string(),
        "✗ angehalten: ordner " + (tmp / "hinaus" / "dahinter").string() + " – " + draussenText,
        "✗ angehalten: datei " + (repos.Repo / "a.txt").string() + " – liegt in einem Haupt-Checkout – nie.",
        "✓ ordner " + (tmp / "gibtsnicht").string() + " – schon weg",
    };
    ASSERT_EQ(stand.Zeilen->size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) EXPECT_EQ((*stand.Zeilen)[i], erwartet[i]) << i;

    EXPECT_TRUE(fs::exists(unmarkiert));
    EXPECT_FALSE(fs::exists(markiert));
    EXPECT_TRUE(fs::exists(geaendert / "a.txt"));
    EXPECT_FALSE(fs::exists(tmp / "mitlink"));
    // symlink_status looks at the link itself. A plain exists follows it and would also be false
    // for a link that was left behind with its destination deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp / "link")));
    // Only the links were removed, not the folder they point to.
    EXPECT_EQ(attrappen::TempOrdner::Lies(fremd / "bleibt.txt"), "bleibt");
    EXPECT_TRUE(fs::exists(draussen / "dahinter"));
    EXPECT_TRUE(fs::exists(repos.Repo / "a.txt"));
}

// For worktrees the folder beside a check-out is a root. For folders and files that would open the
// whole home folder to deletion as soon as a repository lies directly in it, so home is left out
// there.
TEST_F(ReinigerTest, HomeFolderIsNoRootForFoldersAndFiles) {
    attrappen::TempOrdner heim;
    plattform::Ordner::Umlenkung auchHeim{{.Profil = heim.Pfad(), .Temp = repos.Ordner / "tmp"}};
    Neu();
    auto imHeim = (heim / "proj").string();
    // The repository heim/proj has heim as its parent, and with false that parent is among the
    // roots.
    auto fuerWorktrees = reiniger->Wurzeln({imHeim}, false);
    // With true both parents drop out, the home folder and the "/" above "/proj", and only the
    // private temporary root is left.
    auto fuerOrdner = reiniger->Wurzeln({imHeim, "/proj"}, true);
    EXPECT_NE(std::find(fuerWorktrees.begin(), fuerWorktrees.end(), heim.Pfad().string()), fuerWorktrees.end());
    EXPECT_EQ(fuerOrdner, std::vector<std::string>{plattform::Privattemp::Wurzel().string()});
}

TEST_F(ReinigerTest, LockedWorktreeWaitsForItsProcess) {
    auto wt = repos.Ordner / "wt";
    fixtur::SquashWorktree(repos, wt, "feat/x");
    // The process has the worktree as its working folder, which is what makes it count as locked.
    auto prozess = plattform::Prozess::Starte({.Programm = "sleep", .Argumente = {"30"}, .Ordner = wt});
    std::vector<std::string> gefragt;
    Eingabe(6, {{"worktree", wt.string(), "feat/x"}});
    // Abstand cuts the wait between two attempts to 100 ms, so the run notices soon that the
    // process has ended. Halter replaces the search for the holders and records which paths it was
    // asked about.
    Neu({.Schritt = 20ms,
         .Abstand = [](std::int32_t, plattform::Dauer) -> std::optional<plattform::Dauer> { return plattform::Dauer(100ms); },
         .Halter = [&](const std::vector<std::string>& pfade) {
             std::lock_guard sperre(mutex);
             gefragt = pfade;
             return std::vector<std::string>{"sleep (1)"};
         }})
        .AnnehmenAsync(Auftrag(6), {});

    // The report at the start has the state "Laeuft" as well; the text picks the one about
    // waiting.
    auto wartet = WarteAuf(6, "Laeuft", "[Reinigung] wartet");
    ASSERT_TRUE(wartet);
    // rfind with position 0 tests for a prefix. The rest of the report is the time of the next
    // attempt, which differs on each run.
    EXPECT_EQ(wartet->rfind("… gesperrt: worktree " + wt.string() + " (1 Datei(en))\nGesperrt: " + wt.string() +
                                "\nGesperrt von: sleep (1) (Prozesse werden nie beendet).\n[Reinigung] wartet auf "
                                "gesperrte Dateien (Versuch 1); nächster Versuch ",
                            0),
              0u)
        << *wartet;
    EXPECT_TRUE(fs::exists(wt / "neu.txt"));
    // The state stays on disk while the run waits, so that a restarted helper can take it up.
    EXPECT_TRUE(fs::exists(reiniger->Datei(6)));
    {
        std::lock_guard sperre(mutex);
        // The holders are looked up for the locked path alone.
        EXPECT_EQ(gefragt, std::vector<std::string>{wt.string()});
    }

    // Takes the lock away; the next attempt then succeeds without a new order.
    prozess.Beende();
    auto fertig = WarteAuf(6, "Fertig");
    ASSERT_TRUE(fertig);
    EXPECT_EQ(fertig->rfind("✓ worktree " + wt.string() + " – Worktree weg;", 0), 0u) << *fertig;
    reiniger->WarteAufLaeufe();
    EXPECT_FALSE(fs::exists(wt));
    EXPECT_FALSE(fs::exists(reiniger->Datei(6)));
}

TEST_F(ReinigerTest, AnOrderAbortedWhileWaitingEndsWithoutReport) {
    auto wt = repos.Ordner / "wt";
    fixtur::SquashWorktree(repos, wt, "feat/x");
    auto prozess = plattform::Prozess::Starte({.Programm = "sleep", .Argumente = {"30"}, .Ordner = wt});
    Eingabe(2, {{"worktree", wt.string(), ""}});
    Neu({.Schritt = 20ms,
         .Halter = [](const std::vector<std::string>&) { return std::vector<std::string>{}; }})
        .AnnehmenAsync(Auftrag(2), {});
    // The abort may come only after the run has started to wait, as that is the phase under test.
    ASSERT_TRUE(WarteAuf(2, "Laeuft", "wartet"));
    // From here on the service calls the order aborted, which the waiting run finds out by asking.
    dienst.Antworte("GET", "/api/bauauftraege/2", DienstAttrappe::Antwort::Json(R"({"nr":2,"zustand":"Abgebrochen"})"));
    // Gives the run up to 200 × 20 ms = 4 s to notice.
    for (int i = 0; i < 200 && reiniger->Laeuft(2); ++i) std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(reiniger->Laeuft(2));
    reiniger->WarteAufLaeufe();
    // The two are the start and the waiting report. The service knows of the abort already, so
    // none follows.
    EXPECT_EQ(Meldungen(2).size(), 2u);
    EXPECT_FALSE(fs::exists(reiniger->Datei(2)));
    // An abort drops the state file but deletes nothing of the targets.
    EXPECT_TRUE(fs::exists(wt));
}

TEST_F(ReinigerTest, StateFileResumesWithItsStartAndAttempts) {
    auto wt = repos.Ordner / "wt";
    fixtur::SquashWorktree(repos, wt, "feat/x");
    auto prozess = plattform::Prozess::Starte({.Programm = "sleep", .Argumente = {"30"}, .Ordner = wt});
    // The run began 23 hours ago; another hour of waiting plus the time of this attempt goes past
    // 24 hours, so the fifth attempt is the last.
    auto begonnen = plattform::DatumZeit::AusZeitpunkt(std::chrono::system_clock::now()) - plattform::Dauer(23h);
    // The state holds the input itself. A resumed run needs no new request for it, which is why no
    // Eingabe is set up for order 8.
    Reinigungsstand alt{.Nr = 8,
                        .Projekt = "proj",
                        .Eingabe = Reinigungseingabe({{"worktree", wt.string(), "feat/x"}}),
                        .Begonnen = begonnen.Utc(),
                        .Versuche = 4,
                        .Zeilen = modell::ListeVon(std::vector<std::string>{""}),
                        .Geprueft = modell::ListeVon(std::vector<std::int32_t>{}),
                        .Zweige = modell::TabelleVon(std::map<std::string, std::string>{})};
    plattform::Datei::Ersetze(zustand / "8.json", modell::ModellJson::Schreibe(alt));
    // An unreadable state must not keep the other one from being resumed.
    plattform::Datei::Ersetze(zustand / "kaputt.json", "{\"nr\":");

    // The fifth attempt's hour would end past 24 hours since the first acceptance.
    Neu({.Halter = [](const std::vector<std::string>&) { return std::vector<std::string>{}; }}).Wiederaufnehmen();
    auto aufgegeben = WarteAuf(8, "Fehlgeschlagen");
    ASSERT_TRUE(aufgegeben);
    // Halter returned no names, so the line "Gesperrt von" is missing. The five attempts are the
    // four from the file and this one.
    EXPECT_EQ(*aufgegeben, "… gesperrt: worktree " + wt.string() + " (1 Datei(en))\nGesperrt: " + wt.string() +
                               "\n[Reinigung] Nach 5 Versuchen in 24 Stunden noch gesperrt – bitte die Prozesse "
                               "schliessen und neu geben.");
    reiniger->WarteAufLaeufe();
    EXPECT_FALSE(fs::exists(zustand / "8.json"));
    // The broken file is reported and left in place, while the state of the order that was given
    // up is removed.
    EXPECT_TRUE(fs::exists(zustand / "kaputt.json"));
    std::lock_guard sperre(mutex);
    ASSERT_EQ(fehler.size(), 1u);
    // Only the prefix is fixed; what follows is the message of the error.
    EXPECT_EQ(fehler[0].rfind("Reinigung " + (zustand / "kaputt.json").string() + ": ", 0), 0u) << fehler[0];
}

TEST_F(ReinigerTest, AcceptingARunningOrderAgainKeepsItsState) {
    auto wt = repos.Ordner / "wt";
    fixtur::SquashWorktree(repos, wt, "feat/x");
    auto prozess = plattform::Prozess::Starte({.Programm = "sleep", .Argumente = {"30"}, .Ordner = wt});
    Eingabe(3, {{"worktree", wt.string(), ""}});
    // No short Abstand here: a second attempt between the two reads of the state file would change
    // its count and with it the text compared below.
    auto& r = Neu({.Halter = [](const std::vector<std::string>&) { return std::vector<std::string>{}; }});
    r.AnnehmenAsync(Auftrag(3), {});
    ASSERT_TRUE(WarteAuf(3, "Laeuft", "wartet"));
    auto vorher = plattform::Datei::LiesText(r.Datei(3));
    EXPECT_NE(vorher.find(R"("versuche":1)"), std::string::npos) << vorher;

    // The second acceptance finds the run active. It must neither reset the attempts nor fetch the
    // input again, as the unchanged file and the single request show.
    r.AnnehmenAsync(Auftrag(3), {});
    EXPECT_EQ(plattform::Datei::LiesText(r.Datei(3)), vorher);
    EXPECT_EQ(dienst.Anfragen("GET", "/api/bauauftraege/3/eingabe").size(), 1u);

    // A helper stop ends the run and keeps its state for the next start.
    r.Beende();
    // Unlike an end by success, abort or giving up, a stop leaves the file, from which
    // Wiederaufnehmen can go on.
    EXPECT_TRUE(fs::exists(r.Datei(3)));
    EXPECT_FALSE(r.Laeuft(3));
}

TEST_F(ReinigerTest, ReportShapes) {
    // Five names are written out and the rest is counted: 7 - 5 = 2. With exactly five there is no
    // remainder to mention.
    EXPECT_EQ(Reiniger::GesperrtTeil({"a", "b", "c", "d", "e", "f", "g"}), "\nGesperrt: a, b, c, d, e und 2 weitere");
    EXPECT_EQ(Reiniger::GesperrtTeil({"a", "b", "c", "d", "e"}), "\nGesperrt: a, b, c, d, e");
    // The second line is empty, so that target is still open. Without the input only its place is
    // known, index 1 shown as "Ziel 2"; with the input its kind and name are shown.
    Reinigungsstand stand{.Zeilen = modell::ListeVon(std::vector<std::string>{"✓ datei /x", ""})};
    EXPECT_EQ(Reiniger::Bericht(stand, std::nullopt), "✓ datei /x\n… offen: Ziel 2");
    EXPECT_EQ(Reiniger::Bericht(stand, modell::Reinigung::Lies(Reinigungseingabe({{"datei", "/x", ""}, {"zweig", "", "y"}}))),
              "✓ datei /x\n… offen: zweig y");

    // Output of git worktree list in two blocks parted by an empty line, the second with \r\n
    // endings. The \r must not end up in a path or a branch name.
    auto porcelain = "worktree /r\nHEAD 1\nbranch refs/heads/main\n\nworktree /w\r\nbranch refs/heads/feat/x\r\n";
    // The key is the branch without refs/heads/, keeping its own slash as in feat/x; the HEAD line
    // is passed over.
    EXPECT_EQ(Reiniger::Worktrees(porcelain), (std::map<std::string, std::string>{{"feat/x", "/w"}, {"main", "/r"}}));
}

TEST_F(ReinigerTest, InvalidInputFailsWithoutState) {
    // Valid JSON, but an empty list of targets makes the input invalid.
    dienst.Antworte("GET", "/api/bauauftraege/4/eingabe", DienstAttrappe::Antwort::Text(R"({"ziele":[]})"));
    Neu().AnnehmenAsync(Auftrag(4), {});
    auto meldungen = Meldungen(4);
    // The failure is the only report; the run is never announced as "Laeuft", and no state file is
    // left that a restart could resume.
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].Zustand, "Fehlgeschlagen");
    EXPECT_EQ(meldungen[0].Protokoll, "[Steuerhof] Die Eingabe des Reinigungsauftrags fehlt oder ist ungültig.");
    EXPECT_FALSE(fs::exists(reiniger->Datei(4)));
}

}  // namespace

}  // namespace orvane::helfer
