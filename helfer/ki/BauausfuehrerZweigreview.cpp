// Branch reviews: a whole branch that an author finished is squash-merged onto main in a worktree
// without committing, an AI reviewer looks at the staged result and may fix small things, and on
// "gut" the squash becomes one commit on main under the service's main-branch lock, after the test
// gate and a check that the commit holds only what the branch, the reviewer, the conflicts and the
// roadmap update changed. Every other outcome sends the branch back to its author; the order then
// still ends `Fertig`, with the verdict in the branch-review result.

#include <algorithm>
#include <set>
#include <system_error>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/auftraege/ProzessStarter.h"
#include "helfer/ki/Laufhilfen.h"
#include "helfer/ki/Lauframen.h"
#include "modell/bau/KiAuftraege.h"
#include "modell/bau/ZweigSenden.h"
#include "modell/bau/Zweigreviews.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Privattemp.h"
#include "plattform/Schreibordner.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::BauZustand;
using plattform::Text;
using plattform::UngueltigeOperation;
using namespace laufhilfen;

namespace {

std::vector<std::string> Namen(const fs::path& ordner, std::vector<std::string> argumente, std::stop_token stop) {
    return Bauausfuehrer::Zeilen(Git(ordner, std::move(argumente), std::move(stop)).Text);
}

// {"a", "b"} becomes "- a\n- b"; an empty list gives an empty text.
std::string Punkte(const std::vector<std::string>& befunde) {
    std::string text;
    for (const auto& befund : befunde) text += (text.empty() ? "- " : "\n- ") + befund;
    return text;
}

}  // namespace

// Tells whether a conflict is still open in a file. A missing file counts as resolved, since
// deleting it can be the resolution; an unreadable one counts as open, so doubt holds the merge
// back.
bool Bauausfuehrer::HatKonfliktmarken(const fs::path& datei) {
    std::error_code fehler;
    if (!fs::exists(datei, fehler)) return false;
    std::string text;
    try {
        text = plattform::Datei::LiesText(datei);
    } catch (const plattform::EinAusgabeFehler&) {
        return true;
    } catch (const plattform::ZugriffVerweigert&) {
        return true;
    }
    // With the byte order mark left in place, a marker on the very first line would not be at the
    // start of its line and would be missed.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    for (auto zeile : Text::Teile(text, '\n')) {
        // A marker is seven signs and a space, so eight characters at least. The middle "======="
        // line is not looked for, as such a line also occurs in ordinary text, for example under a
        // heading.
        if (zeile.size() >= 8 && (zeile.starts_with("<<<<<<< ") || zeile.starts_with(">>>>>>> "))) return true;
    }
    return false;
}

// Ends the order as `Fertig` with the verdict "mängel". The verdict is reported first and with an
// empty stop token, so a stop does not lose it; the order's own final report follows. Without
// `text` the report begins with "Mängel".
void Bauausfuehrer::MaengelAsync(const modell::Bauauftrag& auftrag, const std::vector<std::string>& befunde,
                                 std::stop_token stop, const std::optional<std::string>& text) {
    baukunde_->ZweigreviewMeldenAsync(
        auftrag.Nr, modell::ZweigreviewErgebnis{.Urteil = "mängel", .Befunde = modell::ListeVon(befunde)}, {});
    Melde(auftrag.Nr, BauZustand::Fertig, std::string(Vorsatz) + text.value_or("Mängel") + "\n" + Punkte(befunde),
          std::nullopt, stop);
}

// Same two steps as MaengelAsync, but with the verdict "konflikt". It serves both conflicts the
// reviewer left open and conflicts with a newer main during the rebase.
void Bauausfuehrer::KonfliktAsync(const modell::Bauauftrag& auftrag, const std::vector<std::string>& befunde,
                                  std::string_view text, std::stop_token stop) {
    baukunde_->ZweigreviewMeldenAsync(
        auftrag.Nr, modell::ZweigreviewErgebnis{.Urteil = "konflikt", .Befunde = modell::ListeVon(befunde)}, {});
    Melde(auftrag.Nr, BauZustand::Fertig,
          std::string(Vorsatz) + std::string(text) + "; Konflikt – zurück an den Autor, nichts gepusht.\n" +
              Punkte(befunde),
          std::nullopt, stop);
}

// Runs in fixed stages: find the tip, squash it onto main, let the AI work, commit, take the main
// lock, rebase, test, check the file list, push, report. The early returns in `laufen` leave
// before the push, and `aufraeumen` undoes whatever the run had set up by then.
void Bauausfuehrer::ZweigreviewLaufAsync(const modell::Bauauftrag& auftrag, KiWerkzeuge& werkzeuge,
                                         std::string_view werkzeug, const modell::KiEingabe& eingabe,
                                         std::stop_token stop) {
    PruefeOffen();
    if (!eingabe.Zweig) throw UngueltigeOperation("Dem Zweig-Review fehlt der Review-Teil.");
    const auto& teil = *eingabe.Zweig;
    const auto& zweig = teil.Zweig;
    const auto nr = auftrag.Nr;
    const auto rechner = einstellungen_.RechnerName();
    // Lock and release must name the same holder, so the text is built once; order 17 gives
    // "zweigreview-17".
    const auto halter = "zweigreview-" + std::to_string(nr);
    // Inside the frame: a refused own temporary folder fails the order with its message.
    fs::path worktree;
    fs::path reviewordner;
    const auto reviewer =
        std::string(werkzeug) + (eingabe.Modell ? " " + *eingabe.Modell : std::string()) + " auf " + rechner;
    // These two stay empty until the folders are known, and aufraeumen skips what was never set.
    std::optional<fs::path> repo;
    std::optional<fs::path> mainOrdner;
    // True exactly while this run has to give the main lock back.
    bool gesperrt = false;
    bool laeuftGemeldet = false;

    auto laufen = [&] {
        worktree = Laufordner("steuerhof-ki", nr);
        reviewordner = Laufordner("steuerhof-review", nr);
        Melde(nr, BauZustand::Laeuft,
              "Zweig-Review " + teil.Kennung + " (" + zweig + ", Runde " + std::to_string(teil.Runde) + ") mit " +
                  reviewer + " …",
              90, stop);
        laeuftGemeldet = true;
        auto gefunden = repoDesProjekts_(auftrag.Projekt);
        if (!gefunden) throw UngueltigeOperation("Kein lokaler Pfad für " + auftrag.Projekt + " auf " + rechner + ".");
        repo = fs::path(*gefunden);
        // Pruning removes tracking references of branches deleted on origin; without it
        // ZweigSpitzeAsync could still find a branch that is gone there.
        GitAsync(*repo, stop, {"fetch", "-q", "--prune", "origin"});

        std::optional<std::string> spitze;
        // The handed-over bundle has priority, as it holds the state the author gave. The
        // repository's own branch and then origin's are the fallback.
        if (auftrag.Buendel) spitze = ZweigAusBuendelAsync(*repo, *auftrag.Buendel, zweig, stop);
        if (!spitze) spitze = ZweigSpitzeAsync(*repo, zweig, stop);
        if (!spitze)
            return MaengelAsync(auftrag,
                                {"Den Zweig " + zweig + " gibt es weder auf " + rechner + " noch auf origin" +
                                 (auftrag.Buendel ? " noch im mitgegebenen Bündel" : "") +
                                 " (Rechner des Autors schläft? Sonst zweig_holen oder pushen)."},
                                stop);
        // The commit the author reported must be contained in the tip, otherwise an outdated state
        // of the branch would be reviewed. Exit code 0 means "is an ancestor"; every other code
        // sends the branch back.
        if (teil.Commit && Git(*repo, {"merge-base", "--is-ancestor", *teil.Commit, *spitze}, stop).Code != 0)
            return MaengelAsync(auftrag,
                                {"Der gemeldete Commit " + *teil.Commit + " steckt nicht im Zweig " + zweig +
                                 " (Spitze " + KurzerCommit(*spitze) + ")."},
                                stop);

        // The copy asks WorktreeAsync for main instead of the order's branch and bundle, because
        // the branch is to be merged onto main.
        auto aufMain = auftrag;
        aufMain.Stand = "main";
        aufMain.Buendel.reset();
        WorktreeAsync(*repo, worktree, aufMain, stop);
        const auto basis = RevAsync(worktree, "HEAD", stop);
        // The three dots compare the tip with the merge base, not with main itself. If main
        // changed x.cpp after the fork and the branch changed y.cpp, the list holds y.cpp alone.
        // The check before the push relies on this.
        const auto geaendert = Namen(worktree, {"diff", "--name-only", basis + "..." + *spitze}, stop);
        // A branch without changes counts as "gut" with main's current commit as its merge commit.
        // The AI is not asked and nothing is pushed.
        if (geaendert.empty()) {
            baukunde_->ZweigreviewMeldenAsync(
                nr, modell::ZweigreviewErgebnis{.Urteil = "gut",
                                                 .Befunde = modell::ListeVon(std::vector<std::string>{}),
                                                 .MergeCommit = basis,
                                                 .Betreff = "schon in main"}, {});
            Melde(nr, BauZustand::Fertig,
                  std::string(Vorsatz) + zweig + " ändert gegenüber main nichts – schon in main (" + KurzerCommit(basis) + ").",
                  std::nullopt, stop);
            return;
        }
        // Squash puts the changes into index and files but records no merge, so the later commit
        // has main as its single parent.
        auto merge = Git(worktree, {"merge", "--squash", "--no-commit", *spitze}, stop);
        std::vector<std::string> konflikte;
        if (merge.Code != 0) {
            // A non-zero code can mean conflicts or a real failure. Unmerged files tell them
            // apart: with some, the reviewer gets them to resolve; with none, the run fails.
            konflikte = Namen(worktree, {"diff", "--name-only", "--diff-filter=U"}, stop);
            if (konflikte.empty())
                throw UngueltigeOperation("git merge --squash scheiterte: " + Letzte(merge.Text, 5));
        }
        // The branch's files are in the worktree now: whatever it put at the place of the review
        // folder goes, and the diff is written through a file the helper made itself.
        const auto bereich = worktree / ".steuerhof-review";
        {
            const auto ablage = plattform::Schreibordner::Neu(worktree, ".steuerhof-review");
            GitInDatei(worktree, {"diff", "--binary", basis}, ablage.NeueDatei("diff.patch"), stop);
        }
        // Staging also marks conflicted files as merged, markers included, which write-tree needs.
        // The review folder stays out of the tree.
        GitAsync(worktree, stop, {"add", "-A", "--", ".", ":(exclude).steuerhof-review"});
        // The snapshot must be taken before the AI runs, since the reviewer's own changes are
        // measured against it.
        const auto vorher = BaumAsync(worktree, stop);

        // The order's input stays unchanged; the copy gets a preface naming the patch, the changed
        // files and the conflicts ahead of the actual task.
        auto fuerKi = eingabe;
        fuerKi.Auftrag =
            modell::Zweigreviews::Vorspann(".steuerhof-review/diff.patch", geaendert, konflikte) + eingabe.Auftrag;
        auto aufruf = KiAufrufAsync(auftrag, werkzeuge, werkzeug, fuerKi, worktree, stop);
        if (!aufruf.Abgeschlossen) return;
        const auto antwort = aufruf.Antwort.value_or("");
        const auto beschreibung = aufruf.Beschreibung.value_or("");
        const auto antwortname = modell::KiAuftraege::Antwort(nr);
        const auto ablage =
            plattform::Schreibordner::Neu(plattform::Privattemp::Wurzel(), Laufname("steuerhof-review", nr));
        ablage.Ersetze(antwortname, antwort);
        // The answer is uploaded before the verdict is evaluated, so it is available for a
        // rejected branch too.
        HochladenAsync(nr, reviewordner, {antwortname}, stop);
        auto gelesen = modell::Zweigreviews::Lies(antwort, teil.Titel);

        // This has to come before the next add, which has no exclusion and would otherwise stage
        // the patch file for the commit.
        Weg(bereich);
        GitAsync(worktree, stop, {"add", "-A"});
        // Compares the tree from before the AI run with the one after it. If the branch changed
        // twenty files and the reviewer touched a.cpp, this gives a.cpp alone.
        const auto nachgebessert = Namen(worktree, {"diff", "--name-only", vorher, BaumAsync(worktree, stop)}, stop);
        std::vector<std::string> offen;
        for (const auto& datei : konflikte)
            if (HatKonfliktmarken(worktree / datei)) offen.push_back(datei);

        // Remaining markers outrank a "gut". With a "mängel" verdict the findings go back instead,
        // whether or not conflicts are open.
        if (gelesen.Urteil == "gut" && !offen.empty()) {
            std::vector<std::string> befunde;
            for (const auto& datei : offen)
                befunde.push_back("Konflikt in " + datei + " (nicht eindeutig lösbar, bitte auf origin/main nachführen).");
            return KonfliktAsync(auftrag, befunde, beschreibung, stop);
        }
        if (gelesen.Urteil != "gut")
            return MaengelAsync(auftrag, gelesen.Befunde, stop,
                                beschreibung + "; Urteil mängel (" + std::to_string(gelesen.Befunde.size()) +
                                    " Befunde).");

        const auto commitdatei = reviewordner / "commit.txt";
        ablage.Ersetze("commit.txt", modell::Zweigreviews::Commitnachricht(teil, gelesen.Betreff, reviewer,
                                                                                     nr, nachgebessert));
        GitAsync(worktree, stop, {"commit", "-q", "-F", commitdatei.string()});

        // The lock is taken after the long AI run, so other runs are not kept waiting by it. Main
        // may have moved in the meantime, which is why fetch and rebase follow under the lock. The
        // flag is set after the call, so a refused lock is not released later.
        MainSperreAsync(auftrag.Projekt, halter, "; nichts gepusht.", stop);
        gesperrt = true;
        GitAsync(worktree, stop, {"fetch", "-q", "origin"});
        auto rebase = Git(worktree, {"rebase", "-q", "origin/main"}, stop);
        if (rebase.Code != 0) {
            // The names must be read before the abort, which clears the unmerged state. The abort
            // itself gets an empty stop token so it runs even after a stop.
            auto dateien = Namen(worktree, {"diff", "--name-only", "--diff-filter=U"}, stop);
            Git(worktree, {"rebase", "--abort"}, {});
            std::vector<std::string> befunde;
            for (const auto& datei : dateien) befunde.push_back("Konflikt mit dem neuen Stand von main in " + datei + ".");
            // A rebase can also fail without unmerged files; the last three lines of git's output
            // then serve as the finding.
            if (befunde.empty()) befunde.push_back("Konflikt mit main: " + Letzte(rebase.Text, 3));
            return KonfliktAsync(auftrag, befunde, beschreibung, stop);
        }
        auto roadmap = RoadmapNachtragenAsync(worktree, teil, geaendert, stop);
        if (roadmap) {
            // The roadmap update is amended into the squash commit, because a second commit would
            // fail the count below.
            GitAsync(worktree, stop, {"add", "--", *roadmap});
            GitAsync(worktree, stop, {"commit", "-q", "--amend", "--no-edit"});
        }
        // The empty format leaves just the file names. The list is taken after the amend, so it
        // includes the roadmap file.
        const auto commitdateien = Namen(worktree, {"show", "--name-only", "--format=", "HEAD"}, stop);
        auto notizen = TestschleuseAsync(worktree, *repo, auftrag, teil, beschreibung, commitdateien, mainOrdner, stop);
        // An empty result ends the run before the push; aufraeumen then releases the main lock.
        if (!notizen) return;

        // Compared as text, so an error message in place of a number stops the push as well. With
        // "2", for instance, nothing reaches main.
        auto anzahl = std::string(Text::Getrimmt(Git(worktree, {"rev-list", "--count", "origin/main..HEAD"}, stop).Text));
        if (anzahl != "1")
            throw UngueltigeOperation("Statt eines Commits liegen " + anzahl + " über origin/main; nichts gepusht.");
        // The commit may touch files changed by the branch or the reviewer, files that were in
        // conflict, and the roadmap. If it also changes z.cpp and none of these sources names it,
        // the run stops, since such a change could take back something from main.
        std::set<std::string> erlaubt(geaendert.begin(), geaendert.end());
        erlaubt.insert(nachgebessert.begin(), nachgebessert.end());
        erlaubt.insert(konflikte.begin(), konflikte.end());
        if (roadmap) erlaubt.insert(*roadmap);
        for (const auto& datei : commitdateien)
            if (!erlaubt.count(datei))
                throw UngueltigeOperation("Der Commit ändert " + datei +
                                          ", das der Zweig nicht ändert (Rücknahme von main?); nichts gepusht.");
        const auto zusammenfassung =
            std::string(Text::Getrimmt(Git(worktree, {"show", "--stat", "--format=%h %s", "HEAD"}, stop).Text));
        // Pushed without force, so origin refuses it if main has moved past the rebased base after
        // all.
        auto push = Git(worktree, {"push", "-q", "origin", "HEAD:main"}, stop);
        if (push.Code != 0)
            throw UngueltigeOperation("Push nach main scheiterte (Rechte, Netz oder Hook?): " + Letzte(push.Text, 3));
        const auto mergeCommit = RevAsync(worktree, "HEAD", stop);
        // The lock is given back right after the push and not held during the remaining reports.
        // Clearing the flag keeps aufraeumen from releasing it again.
        baukunde_->MainFreigebenAsync(auftrag.Projekt, halter, {});
        gesperrt = false;

        // Empty means the branch was not found on origin, true that it was deleted there, false
        // that the deletion failed. None of these changes the outcome, as main already has the
        // commit; the final text just mentions it.
        std::optional<bool> geloescht;
        if (Git(worktree, {"ls-remote", "--exit-code", "--heads", "origin", zweig}, stop).Code == 0)
            geloescht = Git(worktree, {"push", "-q", "origin", "--delete", zweig}, stop).Code == 0;
        // At most 200 names are reported: of 350 changed files the first 200, of 12 all 12.
        std::vector<std::string> gemeldet(geaendert.begin(),
                                          geaendert.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                                                  geaendert.size(), 200)));
        baukunde_->ZweigreviewMeldenAsync(nr,
                                          modell::ZweigreviewErgebnis{.Urteil = "gut",
                                                                      .Befunde = modell::ListeVon(std::vector<std::string>{}),
                                                                      .MergeCommit = mergeCommit,
                                                                      .Betreff = gelesen.Betreff,
                                                                      .Dateien = modell::ListeVon(std::move(gemeldet))},
                                          {});
        std::string text = std::string(Vorsatz) + beschreibung + "; " + KurzerCommit(mergeCommit) +
                           " nach main gepusht (Review gut, " + reviewer + ")";
        if (!nachgebessert.empty()) text += "; nachgebessert: " + Verbunden(nachgebessert, ", ");
        if (!notizen->empty()) text += "; nicht gezählt: " + Verbunden(*notizen, "; ");
        if (roadmap) text += "; " + *roadmap + ": " + teil.Kennung + " → fertig (nächste Fassung)";
        if (geloescht) text += "; " + zweig + (*geloescht ? " auf origin gelöscht" : " auf origin nicht gelöscht");
        Melde(nr, BauZustand::Fertig, text + "\n" + zusammenfassung, std::nullopt, stop);
    };

    auto scheitern = [&](const plattform::Fehler& fehler) {
        Melde(nr, BauZustand::Fehlgeschlagen, std::string(Vorsatz) + fehler.Meldung(), std::nullopt, {});
    };
    // Gives things back one by one: lock, review reference, worktrees, temporary folder. The
    // errors caught around the first two keep a failed release from blocking the later steps.
    auto aufraeumen = [&] {
        if (gesperrt) {
            try {
                baukunde_->MainFreigebenAsync(auftrag.Projekt, halter, {});
            } catch (const plattform::HttpFehler&) {
            } catch (const plattform::AbbruchFehler&) {
            }
        }
        // The review reference exists just for branches from a bundle. Left behind, it would keep
        // the branch's commits alive in the repository.
        if (repo && auftrag.Buendel) {
            try {
                Git(*repo, {"update-ref", "-d", modell::ZweigSenden::ReviewReferenz(zweig)}, {});
            } catch (const UngueltigeOperation&) {
            } catch (const plattform::EinAusgabeFehler&) {
            }
        }
        if (repo) AufraeumenAsync(*repo, worktree);
        if (repo && mainOrdner) AufraeumenAsync(*repo, *mainOrdner);
        WegAusTemp(Laufname("steuerhof-review", nr));
    };
    Lauframen(laufen, scheitern, aufraeumen, laeuftGemeldet, stop);
}

}  // namespace orvane::helfer
