// The release run: a build rule with `Fassung` drives its release script through the step words
// "stand", "setzen", "pruefen" and "ausliefern" on the current origin/main, reserves the number at
// the service's release bookkeeping, commits the new number, pushes under the main-branch lock,
// delivers from the release commit and tags it.
//
// The reservation is withdrawn on every failure before the push, and a failure after it tells the
// operator to finish by hand. When main moved on during the tests, the run merges it and tests the
// merge again before it pushes: an untested merge never reaches main.

#include <system_error>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/auftraege/ProzessStarter.h"
#include "helfer/ki/Laufhilfen.h"
#include "modell/arbeit/Fassungslauf.h"
#include "modell/arbeit/VersionsAnmeldung.h"
#include "modell/arbeit/VersionsSchritt.h"
#include "plattform/Fehler.h"
#include "plattform/Privattemp.h"
#include "plattform/Schreibordner.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::BauZustand;
using modell::VersionsArt;
using plattform::Text;
using plattform::UngueltigeOperation;
using namespace laufhilfen;

// Collects the commit subjects for the release message. The list is optional: a failing git log
// and the two error kinds caught below give an empty list, so the release goes on without it.
std::vector<std::string> Bauausfuehrer::AenderungenSeitAsync(const fs::path& worktree, std::string_view produkt,
                                                             std::stop_token stop) {
    try {
        // Looks for the nearest tag reachable from HEAD that belongs to this product. The name is
        // lowercased for the pattern, so a product "Hof" searches "hof-v*" and tags of other
        // products don't shorten the range.
        auto letzte = Git(worktree, {"describe", "--tags", "--abbrev=0", "--match", Text::Klein(produkt) + "-v*", "HEAD"},
                          stop);
        std::vector<std::string> argumente{"log", "--no-merges", "--format=%s"};
        auto tag = std::string(Text::Getrimmt(letzte.Text));
        if (letzte.Code != 0 || tag.empty()) {
            // Without an earlier tag there is no range to start from, so the newest 20 non-merge
            // commits stand in for it.
            argumente.insert(argumente.end(), {"-20", "HEAD"});
        } else {
            argumente.push_back(tag + "..HEAD");
        }
        std::error_code fehler;
        // Narrows the log to the product's own folder when the worktree has one under exactly this
        // spelling. The path arguments must stay last, because git reads everything after "--" as
        // a path. The error code keeps a failing folder check from throwing.
        if (!produkt.empty() && fs::is_directory(worktree / std::string(produkt), fehler))
            argumente.insert(argumente.end(), {"--", std::string(produkt)});
        auto log = ProzessStarter::LaufeAsync("git", [&] {
            auto mit = argumente;
            mit.insert(mit.begin(), {"-C", worktree.string()});
            return mit;
        }(), worktree, stop);
        if (log.Code != 0) return {};
        return Zeilen(log.Text);
    } catch (const UngueltigeOperation&) {
        return {};
    } catch (const plattform::EinAusgabeFehler&) {
        return {};
    }
}

// The steps run in `laufen`; the lambdas after it undo or report. The state they share decides
// what is undone: `produkt` and `fassung` mark a held reservation, `geschoben` ends the right to
// withdraw it, and `gesperrt` marks a held lock. Each must therefore change right beside the call
// it describes.
void Bauausfuehrer::FassungslaufAsync(const modell::Bauauftrag& auftrag, const modell::Bauvorschrift& regel,
                                      const fs::path& repo, const fs::path& worktree, std::stop_token stop) {
    PruefeOffen();
    const auto nr = auftrag.Nr;
    const auto rechner = einstellungen_.RechnerName();
    const auto sitzung = modell::Fassungslauf::Sitzung(nr);
    const auto frist = starter_->Minuten(regel.ZeitlimitMinuten);
    const auto schrittordner = worktree / regel.Ordner;
    // The rule must carry a command with at least one word: the first is the program, the rest are
    // fixed arguments placed before each step word.
    const auto& befehl = *regel.Befehl;
    const auto programm = ProgrammAsync(befehl.front(), repo, stop);
    std::optional<std::string> produkt;
    std::optional<std::string> fassung;
    bool geschoben = false;
    bool gesperrt = false;
    std::vector<std::string> protokoll;

    // Runs one step of the script. With the command {"skript", "x"}, the words {"setzen", "1.4"}
    // run "skript x setzen 1.4". A non-zero code is returned, not thrown, so the caller must judge
    // it. The code is logged first, so final reports list failed steps too.
    auto schritt = [&](std::vector<std::string> woerter) {
        std::vector<std::string> argumente(befehl.begin() + 1, befehl.end());
        argumente.insert(argumente.end(), woerter.begin(), woerter.end());
        auto ergebnis = starter_->LaufeKernAsync(programm, argumente, schrittordner, frist, std::nullopt, stop);
        protokoll.push_back("[" + woerter.front() + "] endete mit " + std::to_string(ergebnis.Code));
        // The step runner answers an abort with -1; the run itself ends as cancelled.
        if (stop.stop_requested()) throw plattform::AbbruchFehler();
        return ergebnis;
    };
    auto pruefen = [&] {
        auto ergebnis = schritt({"pruefen"});
        if (ergebnis.Code != 0)
            throw UngueltigeOperation("Tests rot (Schritt pruefen endete mit " + std::to_string(ergebnis.Code) +
                                      "): " + Letzte(ergebnis.Text, 15));
    };

    auto laufen = [&] {
        GitAsync(worktree, stop, {"fetch", "-q", "origin", "main"});
        // A detached checkout moves no local branch. The commit read next is the one registered
        // with the service.
        GitAsync(worktree, stop, {"checkout", "-q", "--detach", "origin/main"});
        auto basis = RevAsync(worktree, "HEAD", stop);

        auto stand = schritt({"stand"});
        auto gelesen = modell::Fassungslauf::StandAus(stand.Text);
        // Ends the run before anything is reserved, so there is nothing to withdraw at this point.
        if (stand.Code != 0 || !gelesen.Gefunden)
            throw UngueltigeOperation("Schritt stand ohne „<Produkt> <Fassung>“ (Code " + std::to_string(stand.Code) +
                                      "): " + Letzte(stand.Text, 5));
        const auto bisher = *gelesen.Nummer;
        // The number sent is only a wish derived from the current one; what gets built is the
        // number in the answer.
        auto antwort = baukunde_->VersionAnmeldenAsync(
            modell::VersionsAnmeldung{.Projekt = auftrag.Projekt,
                                      .Produkt = *gelesen.Produkt,
                                      .Sitzung = sitzung,
                                      .Commit = basis,
                                      .Fassung = modell::Fassungslauf::Wunsch(bisher),
                                      .Stand = bisher},
            stop);
        if (!antwort) throw UngueltigeOperation("Der Steuerhof antwortet nicht auf version_anmelden.");
        // Any answer other than "build" with a number ends the run without an exception. Only a
        // refusal counts as failed; the other kinds finish the order with nothing built.
        if (antwort->Art != VersionsArt::Bauen || !antwort->Nummer) {
            Melde(nr, antwort->Art == VersionsArt::Abgelehnt ? BauZustand::Fehlgeschlagen : BauZustand::Fertig,
                  std::string(Vorsatz) + "Fassung " + *gelesen.Produkt + ": nichts gebaut – " +
                      modell::Name(antwort->Art) + ": " + antwort->Text,
                  std::nullopt, stop);
            return;
        }
        // From here on a reservation is held. Both values are set before the next report, so a
        // failure there already withdraws it.
        produkt = gelesen.Produkt;
        fassung = antwort->Nummer;
        Melde(nr, BauZustand::Laeuft,
              "Fassung " + *produkt + " " + *fassung + " (bisher " + bisher + ") aus " + basis.substr(0, 10) + " auf " +
                  rechner + " …",
              std::nullopt, stop);

        auto setzen = schritt({"setzen", *fassung});
        if (setzen.Code != 0)
            throw UngueltigeOperation("Schritt setzen endete mit " + std::to_string(setzen.Code) + ": " +
                                      Letzte(setzen.Text, 5));
        pruefen();
        // Staging comes before the check, since the cached diff sees only the index. Apart from
        // ignored files, whatever the steps so far left in the worktree goes into the commit.
        GitAsync(worktree, stop, {"add", "-A"});
        // With --quiet, git answers 0 when index and HEAD are equal, so 0 is the failure here.
        if (Git(worktree, {"diff", "--cached", "--quiet"}, stop).Code == 0)
            throw UngueltigeOperation("Schritt setzen hat nichts geändert (" + *fassung + " steht nicht in der Quelle).");
        {
            // The release script has run: a link it left at the message file's name is replaced,
            // never written through.
            const auto name = "steuerhof-fassung-" + std::to_string(nr) + ".txt";
            const Wegwerfdatei datei{plattform::Privattemp::Wurzel() / name};
            // The change list is gathered before the commit exists, so it can't contain the
            // release commit itself.
            plattform::Schreibordner::Oeffne(plattform::Privattemp::Wurzel())
                .Ersetze(name, modell::Fassungslauf::Commitnachricht(*produkt, *fassung, nr,
                                                                     AenderungenSeitAsync(worktree, *produkt, stop)));
            GitAsync(worktree, stop, {"commit", "-q", "-F", datei.Pfad.string()});
        }
        // Remembered before a possible merge moves HEAD; delivery, tag and final report all refer
        // to this commit.
        const auto fassungscommit = RevAsync(worktree, "HEAD", stop);
        const modell::VersionsSchritt schrittmeldung{.Projekt = auftrag.Projekt, .Produkt = *produkt, .Sitzung = sitzung};
        auto frei = baukunde_->VersionAusliefernAsync(schrittmeldung, stop);
        if (!frei || frei->Art != VersionsArt::Ausliefern)
            throw UngueltigeOperation("Der Steuerhof gibt das Ausliefern nicht frei (HALT oder nicht erreichbar).");

        // The lock comes before the fetch, so that the comparison with main and the push both
        // happen while it is held. The flag is set only once the call has returned.
        MainSperreAsync(auftrag.Projekt, sitzung, "; nichts gepusht.", stop);
        gesperrt = true;
        GitAsync(worktree, stop, {"fetch", "-q", "origin", "main"});
        // Code 0 means HEAD already contains origin/main and the push is a fast-forward; any other
        // code leads to the merge.
        if (Git(worktree, {"merge-base", "--is-ancestor", "origin/main", "HEAD"}, stop).Code != 0) {
            auto merge = Git(worktree, {"merge", "-q", "--no-edit", "origin/main"}, stop);
            if (merge.Code != 0) {
                // Runs without the stop token, so a stop can't leave the merge half done; the
                // report still quotes the failed merge.
                Git(worktree, {"merge", "--abort"}, {});
                throw UngueltigeOperation("main liess sich nicht nachführen (Konflikt mit der Fassung?): " +
                                          Letzte(merge.Text, 3));
            }
            // What goes to main is the merge, so the merge is what must be green.
            pruefen();
        }
        // HEAD is detached, so the target branch is named explicitly. Without force, git rejects
        // the push if main is no longer an ancestor.
        auto push = Git(worktree, {"push", "-q", "origin", "HEAD:main"}, stop);
        if (push.Code != 0)
            throw UngueltigeOperation("Push nach main scheiterte (Rechte, Netz oder Hook?): " + Letzte(push.Text, 3));
        // Set directly after the push: a later error must neither withdraw the number nor claim
        // that nothing was pushed.
        geschoben = true;
        // Freed before the delivery, which needs no lock on main. If this call throws, `gesperrt`
        // is still true and `freigeben` tries again.
        baukunde_->MainFreigebenAsync(auftrag.Projekt, sitzung, {});
        gesperrt = false;

        // After a merge HEAD also holds the newer changes from main; going back delivers exactly
        // the release commit.
        GitAsync(worktree, stop, {"checkout", "-q", "--detach", fassungscommit});
        auto ausliefern = schritt({"ausliefern"});
        if (ausliefern.Code != 0)
            throw UngueltigeOperation("Fassung " + *produkt + " " + *fassung + " liegt auf main (" +
                                      fassungscommit.substr(0, 10) + "), aber Schritt ausliefern endete mit " +
                                      std::to_string(ausliefern.Code) + ": " + Letzte(ausliefern.Text, 10));
        const auto tag = modell::Fassungslauf::Tag(*produkt, *fassung);
        const auto verweis = "refs/tags/" + tag;
        // A tag already on origin skips this block. Otherwise a tag that exists locally is pushed
        // without being created again, as creating it twice would fail.
        if (Git(worktree, {"ls-remote", "--exit-code", "--tags", "origin", verweis}, stop).Code != 0) {
            if (Git(worktree, {"rev-parse", "-q", "--verify", verweis}, stop).Code != 0)
                GitAsync(worktree, stop, {"tag", "-a", tag, "-m", *produkt + " " + *fassung, fassungscommit});
            auto tagPush = Git(worktree, {"push", "-q", "origin", verweis}, stop);
            if (tagPush.Code != 0)
                throw UngueltigeOperation("Fassung " + *produkt + " " + *fassung + " ist ausgeliefert, aber der Tag " +
                                          tag + " liess sich nicht pushen: " + Letzte(tagPush.Text, 3));
        }
        auto erstellt = schrittmeldung;
        erstellt.Commit = fassungscommit;
        // A missing answer doesn't fail the delivered release; the final report asks for the entry
        // to be made by hand.
        auto bestaetigt = baukunde_->VersionErstelltAsync(erstellt, stop);
        Melde(nr, BauZustand::Fertig,
              std::string(Vorsatz) + "Fassung " + *produkt + " " + *fassung + " ausgeliefert: " +
                  fassungscommit.substr(0, 10) + " auf main, Tag " + tag + " (" + Verbunden(protokoll, ", ") + "); " +
                  (bestaetigt ? bestaetigt->Text : std::string("version_erstellt ohne Antwort – von Hand nachtragen")) +
                  "\n" + Letzte(ausliefern.Text, 20),
              std::nullopt, stop);
    };

    // The reservation goes back when nothing reached main; sent without cancellation.
    auto zuruecknehmen = [&] {
        // Does nothing before a number was granted or once main has it.
        if (!produkt || !fassung || geschoben) return;
        // Errors of the withdrawal are swallowed, so that the failure that caused it still gets
        // reported.
        try {
            baukunde_->VersionErstelltAsync(modell::VersionsSchritt{.Projekt = auftrag.Projekt,
                                                                    .Produkt = *produkt,
                                                                    .Sitzung = sitzung,
                                                                    .Abgebrochen = true},
                                            {});
        } catch (const plattform::HttpFehler&) {
        } catch (const plattform::AbbruchFehler&) {
        }
    };
    // Withdraws first, then reports without the stop token, so the report isn't cut off by a stop.
    auto scheitern = [&](const plattform::Fehler& fehler) {
        zuruecknehmen();
        Melde(nr, BauZustand::Fehlgeschlagen,
              std::string(Vorsatz) + fehler.Meldung() +
                  (protokoll.empty() ? std::string() : " (" + Verbunden(protokoll, ", ") + ")") +
                  (geschoben ? " – Fassung von Hand mit orvane-release fertig ausliefern (version_erstellt nicht "
                               "vergessen)."
                             : " – nichts nach main gepusht."),
              std::nullopt, {});
    };
    auto freigeben = [&] {
        if (!gesperrt) return;
        try {
            baukunde_->MainFreigebenAsync(auftrag.Projekt, sitzung, {});
        } catch (const plattform::HttpFehler&) {
        } catch (const plattform::AbbruchFehler&) {
        }
    };

    try {
        try {
            laufen();
        } catch (const plattform::AbbruchFehler&) {
            // A cancelled run gives its number back and passes the abort on to the caller, without
            // a report from here.
            zuruecknehmen();
            throw;
        } catch (const UngueltigeOperation& e) {
            scheitern(e);
        } catch (const plattform::EinAusgabeFehler& e) {
            scheitern(e);
        } catch (const plattform::ZugriffVerweigert& e) {
            scheitern(e);
        } catch (const plattform::HttpFehler& e) {
            scheitern(e);
        }
    } catch (...) {
        // Catches the rethrown abort, unlisted errors and errors thrown by `scheitern` itself, so
        // the lock is released on these ways out too.
        freigeben();
        throw;
    }
    // Reached after success and after a reported failure; it acts only if the lock is still held.
    freigeben();
}

}  // namespace orvane::helfer
