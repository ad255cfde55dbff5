// Reviews and security reviews, and the wait for the service's main-branch lock that every run
// pushing to main shares.
//
// A review applies a worker's change set in a worktree of the order's state, lets the reviewer
// look at it, commits what changed, takes the main-branch lock, rebases onto origin/main, runs the
// fixed tests and the task's own test command, pushes and reports the verdict. A review of a
// security fix starts from the state without a patch and never lets an unredacted text leave the
// computer: the stored answer, the reason and a failure text are all redacted.
//
// A security review only reads: it reports the analyst's findings, redacted, and throws away
// whatever the analyst changed.

#include <system_error>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/auftraege/ProzessStarter.h"
#include "helfer/ki/Laufhilfen.h"
#include "helfer/ki/Lauframen.h"
#include "modell/bau/Bauvorschriften.h"
#include "modell/bau/Faehigkeiten.h"
#include "modell/bau/KiAuftraege.h"
#include "modell/bau/Reviews.h"
#include "modell/bau/Sicherheit.h"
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

// Polls until the service grants the lock: an empty answer means halter now holds it, otherwise
// the answer names the current holder, which ends up in the timeout text. schluss lets the caller
// add what was not done, such as "; nichts gepusht.".
void Bauausfuehrer::MainSperreAsync(std::string_view projekt, std::string_view halter, std::string_view schluss,
                                    std::stop_token stop) {
    const auto frist = uhr_.Monoton() + optionen_.Fristen.ReviewSperreWarten;
    for (;;) {
        auto besitzer = baukunde_->MainSperrenAsync(projekt, halter, stop);
        if (!besitzer) return;
        // The deadline is tested after the request, so even a wait of zero asks once. The last
        // request may come up to one interval after the deadline, because a wait begun just before
        // it is not shortened.
        if (uhr_.Monoton() >= frist)
            throw UngueltigeOperation("main blieb gesperrt (" + *besitzer + ")" + std::string(schluss));
        // A wait that ends early because of the stop token becomes a cancellation, not a timeout.
        if (!uhr_.Warte(optionen_.Fristen.ReviewSperreTakt, stop)) throw plattform::AbbruchFehler();
    }
}

// Runs in three closures handed to Lauframen: laufen does the work, scheitern reports an error,
// aufraeumen gives back the lock, the worktree and the folder. They share the locals below by
// reference, so each of these must be set as soon as its step has succeeded.
void Bauausfuehrer::ReviewLaufAsync(const modell::Bauauftrag& auftrag, KiWerkzeuge& werkzeuge,
                                    std::string_view werkzeug, const modell::KiEingabe& eingabe,
                                    std::stop_token stop) {
    // This check and the next throw before the frame is entered, so neither scheitern nor
    // aufraeumen deals with them.
    PruefeOffen();
    if (!eingabe.Review) throw UngueltigeOperation("Dem Review fehlt der Review-Teil.");
    const auto& teil = *eingabe.Review;
    const bool sicherheit = teil.SecurityFix;
    const auto nr = auftrag.Nr;
    const auto rechner = einstellungen_.RechnerName();
    // Names the lock's holder, for order 42 "review-42". Taking and releasing must use the same
    // name, and the order number keeps two reviews apart.
    const auto halter = "review-" + std::to_string(nr);
    // Inside the frame: a refused own temporary folder fails the order with its message.
    fs::path worktree;
    fs::path reviewordner;
    // Stays empty until the project's local path is known; aufraeumen then has no worktree to
    // remove.
    std::optional<fs::path> repo;
    // True only after MainSperreAsync has returned, so a run that timed out waiting does not try
    // to release a lock another holder has.
    bool gesperrt = false;
    bool laeuftGemeldet = false;

    auto laufen = [&] {
        worktree = Laufordner("steuerhof-ki", nr);
        reviewordner = Laufordner("steuerhof-review", nr);
        Melde(nr, BauZustand::Laeuft,
              "Review " + teil.Kennung + " mit " + std::string(werkzeug) + " (" +
                  eingabe.Modell.value_or("Vorgabemodell") + ") auf " + rechner + " …",
              60, stop);
        laeuftGemeldet = true;
        auto gefunden = repoDesProjekts_(auftrag.Projekt);
        if (!gefunden) throw UngueltigeOperation("Kein lokaler Pfad für " + auftrag.Projekt + " auf " + rechner + ".");
        // Set before WorktreeAsync, so that a worktree that fails halfway is still cleaned up.
        repo = fs::path(*gefunden);
        if (!modell::Bauvorschriften::GueltigerStand(auftrag.Stand))
            throw UngueltigeOperation("Ein Review braucht einen gültigen Stand.");
        WorktreeAsync(*repo, worktree, auftrag, stop);
        // The folder has to exist before the patch is fetched into it.
        plattform::Schreibordner::Neu(plattform::Privattemp::Wurzel(), Laufname("steuerhof-review", nr));
        const auto patch = reviewordner / "aenderungen.patch";

        // A security fix counts as applied from the start; otherwise it would fall into the branch
        // below and the reviewer would be told that a patch had failed.
        bool angewandt = sicherheit;
        if (!sicherheit) {
            auto digest = baukunde_->ErgebnisHolenAsync(teil.Arbeitslauf, modell::KiAuftraege::Patch(teil.Arbeitslauf),
                                                        patch, stop);
            std::error_code fehler;
            // file_size returns the largest possible number on an error, which would pass the size
            // test, so the error code is checked last. An empty patch file counts as no patch and
            // leads to the fallback.
            bool da = digest && fs::exists(patch, fehler) && fs::file_size(patch, fehler) >= 1 && !fehler;
            // With --3way git tries a merge where the patch does not fit exactly. Conflicts give a
            // nonzero code and can leave markers in the files.
            if (da) angewandt = Git(worktree, {"apply", "--3way", "--index", patch.string()}, stop).Code == 0;
        }
        auto fuerKi = eingabe;
        if (!angewandt) {
            // Clears what a failed apply left in the index and the files, so that the reviewer
            // starts from the plain state. Without a patch there is nothing to undo.
            Git(worktree, {"reset", "-q", "--hard"}, stop);
            fuerKi.Auftrag = "Der Patch des Workers liess sich nicht anwenden (Lauf " + std::to_string(teil.Arbeitslauf) +
                             "). Mach die Arbeit selbst (Urteil: neu gemacht).\n\n" + eingabe.Auftrag;
        }

        auto aufruf = KiAufrufAsync(auftrag, werkzeuge, werkzeug, fuerKi, worktree, stop);
        // An unfinished call ends the run here: nothing is stored, committed or pushed, and no
        // verdict is reported.
        if (!aufruf.Abgeschlossen) return;
        auto antwort = aufruf.Antwort.value_or("");
        const auto beschreibung = aufruf.Beschreibung.value_or("");
        auto gelesen = modell::Reviews::Lies(antwort, teil.Titel);
        if (sicherheit) {
            // The verdict is read first; nothing unredacted leaves the computer.
            antwort = modell::Sicherheit::Schwaerzen(antwort);
            gelesen.Begruendung = modell::Sicherheit::Schwaerzen(gelesen.Begruendung);
        }
        // The worker's patch is applied; the folder is made anew, so that nothing the reviewer
        // planted in it steers where the answer and the commit message are written.
        const auto ablage =
            plattform::Schreibordner::Neu(plattform::Privattemp::Wurzel(), Laufname("steuerhof-review", nr));
        const auto antwortname = modell::Faehigkeiten::Antwort(nr);
        ablage.Ersetze(antwortname, antwort);
        // For a security fix the report carries no summary of the answer, not even a redacted one.
        const auto kurz = sicherheit ? std::string() : Zusammenfassung(antwort) + "\n";

        // Stages new and deleted files too, so that the comparison below sees the whole of the
        // reviewer's work together with the applied patch.
        GitAsync(worktree, stop, {"add", "-A"});
        // Code 0 means the index equals HEAD. The run then ends without ever asking for the main
        // lock, but still uploads the answer and reports the verdict before it reports the order
        // as done.
        if (Git(worktree, {"diff", "--cached", "--quiet"}, stop).Code == 0) {
            HochladenAsync(nr, reviewordner, {antwortname}, stop);
            // The empty stop token keeps a cancellation from interrupting the verdict on its way
            // to the service.
            baukunde_->ReviewMeldenAsync(
                nr, modell::ReviewErgebnis{.Urteil = gelesen.Urteil, .Begruendung = gelesen.Begruendung}, {});
            Melde(nr, BauZustand::Fertig,
                  kurz + std::string(Vorsatz) + beschreibung + "; keine Änderungen, nichts committet · Urteil: " +
                      gelesen.Urteil + ".",
                  std::nullopt, stop);
            return;
        }
        const auto commitdatei = reviewordner / "commit.txt";
        // The message goes through a file, so its line breaks and quotes need no care on the
        // command line. For a security fix it is built without the reviewer's reason or subject.
        ablage.Ersetze("commit.txt", sicherheit ? modell::Sicherheit::Commitnachricht(teil, nr)
                                                          : modell::Reviews::Commitnachricht(
                                                                teil, gelesen.Urteil, gelesen.Begruendung,
                                                                gelesen.Betreff, nr));
        GitAsync(worktree, stop, {"commit", "-q", "-F", commitdatei.string()});

        // Taken only now, after the long AI run, so that others wait just for the rebase, the
        // tests and the push. The lock is held until aufraeumen.
        MainSperreAsync(auftrag.Projekt, halter, "; nichts gepusht.", stop);
        gesperrt = true;
        // Fetching under the lock matters: runs that respect the lock cannot move main between
        // this rebase and the push, so the tests see the very commit that is pushed.
        GitAsync(worktree, stop, {"fetch", "-q", "origin"});
        auto rebase = Git(worktree, {"rebase", "-q", "origin/main"}, stop);
        if (rebase.Code != 0) {
            // Runs with an empty token, so the abort is carried out even when the order is being
            // cancelled. The conflict text is already kept in rebase.
            Git(worktree, {"rebase", "--abort"}, {});
            throw UngueltigeOperation("Konflikt mit origin/main beim Nachführen; nichts gepusht.\n" +
                                      std::string(Text::Getrimmt(rebase.Text)));
        }
        std::vector<std::vector<std::string>> befehle{
            {modell::Reviews::StandardArgumente.begin(), modell::Reviews::StandardArgumente.end()}};
        // The task's own command is added after the fixed one, and the first command that fails
        // ends the run before the push.
        if (auto eigener = modell::Reviews::Pruefbefehl(teil.Fertig)) befehle.push_back(*eigener);
        for (const auto& befehl : befehle) {
            auto lauf = ProzessStarter::LaufeMitFehlernAsync("dotnet", befehl, worktree, stop);
            if (lauf.Code != 0)
                throw UngueltigeOperation("dotnet " + Verbunden(befehl, " ") + " endete mit " + std::to_string(lauf.Code) +
                                          "; nichts gepusht.\n" + Letzte(lauf.Text, 40));
        }
        // Pushes the worktree's HEAD straight to the remote main, whatever is checked out. There
        // is no force, so git refuses if main has moved on in spite of the lock.
        if (Git(worktree, {"push", "-q", "origin", "HEAD:main"}, stop).Code != 0)
            throw UngueltigeOperation("Push nach main scheiterte (Rechte oder Netz?).");
        // Read after the rebase, which can give the commit a new hash; an earlier one might not
        // exist on main.
        auto commit = std::string(Text::Getrimmt(
            ProzessStarter::LaufeAsync("git", {"-C", worktree.string(), "rev-parse", "HEAD"}, worktree, stop).Text));
        HochladenAsync(nr, reviewordner, {antwortname}, stop);
        // Main has already changed at this point, so the verdict and its commit are sent without
        // the run's stop token.
        baukunde_->ReviewMeldenAsync(
            nr, modell::ReviewErgebnis{.Urteil = gelesen.Urteil, .Begruendung = gelesen.Begruendung, .Commit = commit},
            {});
        Melde(nr, BauZustand::Fertig,
              kurz + std::string(Vorsatz) + beschreibung + "; Commit " + KurzerCommit(commit) +
                  " nach main gepusht · Urteil: " + gelesen.Urteil +
                  (sicherheit ? std::string(" (security-fix)") : " – " + gelesen.Begruendung),
              std::nullopt, stop);
    };

    // Reports with an empty token, so that a failure still reaches the service after a stop
    // request.
    auto scheitern = [&](const plattform::Fehler& fehler) {
        auto text = sicherheit ? modell::Sicherheit::Schwaerzen(fehler.Meldung()) : std::string(fehler.Meldung());
        Melde(nr, BauZustand::Fehlgeschlagen, std::string(Vorsatz) + text, std::nullopt, {});
    };
    // Serves success as well as failure; the successful run has no release of its own. A service
    // error or a cancellation during the release is swallowed, so that the worktree and the folder
    // are still removed.
    auto aufraeumen = [&] {
        if (gesperrt) {
            try {
                baukunde_->MainFreigebenAsync(auftrag.Projekt, halter, {});
            } catch (const plattform::HttpFehler&) {
            } catch (const plattform::AbbruchFehler&) {
            }
        }
        if (repo) AufraeumenAsync(*repo, worktree);
        WegAusTemp(Laufname("steuerhof-review", nr));
    };
    Lauframen(laufen, scheitern, aufraeumen, laeuftGemeldet, stop);
}

// Has the same three-part frame as ReviewLaufAsync, but no lock, commit or push, so its clean-up
// deals only with folders.
void Bauausfuehrer::SecurityLaufAsync(const modell::Bauauftrag& auftrag, KiWerkzeuge& werkzeuge,
                                      std::string_view werkzeug, const modell::KiEingabe& eingabe,
                                      std::stop_token stop) {
    PruefeOffen();
    if (!eingabe.Security) throw UngueltigeOperation("Der Prüfung fehlt der Sicherheits-Teil.");
    const auto& teil = *eingabe.Security;
    const auto nr = auftrag.Nr;
    const auto rechner = einstellungen_.RechnerName();
    // Inside the frame: a refused own temporary folder fails the order with its message.
    fs::path worktree;
    fs::path ergebnisordner;
    std::optional<fs::path> repo;
    bool laeuftGemeldet = false;

    auto laufen = [&] {
        worktree = Laufordner("steuerhof-ki", nr);
        ergebnisordner = Laufordner("steuerhof-security", nr);
        Melde(nr, BauZustand::Laeuft,
              "Sicherheitsprüfung " + teil.Kennung + " (" + teil.Bereich + "/) mit " + std::string(werkzeug) + " (" +
                  eingabe.Modell.value_or("Vorgabemodell") + ") auf " + rechner + " …",
              45, stop);
        laeuftGemeldet = true;
        auto gefunden = repoDesProjekts_(auftrag.Projekt);
        if (!gefunden) throw UngueltigeOperation("Kein lokaler Pfad für " + auftrag.Projekt + " auf " + rechner + ".");
        repo = fs::path(*gefunden);
        if (!modell::Bauvorschriften::GueltigerStand(auftrag.Stand))
            throw UngueltigeOperation("Eine Prüfung braucht einen gültigen Stand.");
        WorktreeAsync(*repo, worktree, auftrag, stop);
        // Taken before the analyst runs, so the findings refer to the state that was handed out
        // even if the analyst commits something in the worktree.
        auto commit = std::string(Text::Getrimmt(
            ProzessStarter::LaufeAsync("git", {"-C", worktree.string(), "rev-parse", "HEAD"}, worktree, stop).Text));

        auto aufruf = KiAufrufAsync(auftrag, werkzeuge, werkzeug, eingabe, worktree, stop);
        if (!aufruf.Abgeschlossen) return;
        const auto antwort = aufruf.Antwort.value_or("");
        std::vector<modell::Befund> befunde;
        // The findings are parsed from the raw answer and redacted one by one afterwards, so
        // redaction cannot disturb the format the parser relies on.
        for (auto befund : modell::Sicherheit::Befunde(antwort)) {
            befund.Titel = modell::Sicherheit::Schwaerzen(befund.Titel);
            befund.Beschreibung = modell::Sicherheit::Schwaerzen(befund.Beschreibung);
            befunde.push_back(std::move(befund));
        }
        // The output is empty for an unchanged tree; new files count as changes, ignored ones do
        // not. The result only alters the final text, and the changes go away with the worktree.
        auto stand = ProzessStarter::LaufeAsync("git", {"-C", worktree.string(), "status", "--porcelain"}, worktree, stop);
        const bool geaendert = !Text::IstLeer(stand.Text);

        const auto antwortname = modell::Faehigkeiten::Antwort(nr);
        // No step before this one needs the folder, so it is made only after the analyst has
        // finished. The answer is redacted before it is written, so the file that is uploaded
        // holds the redacted text.
        plattform::Schreibordner::Neu(plattform::Privattemp::Wurzel(), Laufname("steuerhof-security", nr))
            .Ersetze(antwortname, modell::Sicherheit::Schwaerzen(antwort));
        HochladenAsync(nr, ergebnisordner, {antwortname}, stop);
        // Counted before the list is moved into the message below, after which its size could no
        // longer be relied on.
        auto anzahl = befunde.size();
        std::optional<std::string> gemeldet;
        // A full hash of 40 or 64 characters passes; an empty output leaves the field unset, so
        // the findings are reported without a commit.
        if (commit.size() >= 7 && commit.size() <= 64) gemeldet = commit;
        baukunde_->BefundeMeldenAsync(
            nr, modell::BefundMeldung{.Befunde = modell::ListeVon(std::move(befunde)), .Commit = gemeldet}, {});
        Melde(nr, BauZustand::Fertig,
              std::string(Vorsatz) + aufruf.Beschreibung.value_or("") + "; Prüfung " + teil.Kennung + " auf " +
                  KurzerCommit(commit) + ": " + std::to_string(anzahl) + " Befunde gemeldet" +
                  (geaendert ? "; Änderungen der KI im Ordner verworfen." : "."),
              std::nullopt, stop);
    };
    auto scheitern = [&](const plattform::Fehler& fehler) {
        // An error text may quote the analyst's output.
        Melde(nr, BauZustand::Fehlgeschlagen, std::string(Vorsatz) + modell::Sicherheit::Schwaerzen(fehler.Meldung()),
              std::nullopt, {});
    };
    // The folder is removed by its name, not through ergebnisordner, so this works even if laufen
    // failed before setting that path.
    auto aufraeumen = [&] {
        if (repo) AufraeumenAsync(*repo, worktree);
        WegAusTemp(Laufname("steuerhof-security", nr));
    };
    Lauframen(laufen, scheitern, aufraeumen, laeuftGemeldet, stop);
}

}  // namespace orvane::helfer
