// One pass of a clean-up order and its safety checks. Every target is decided on its own: a
// failure while handling one (a file system error, a git that cannot start) refuses that target
// with the failure's message and the pass goes on. Git runs as "git -C <folder> ..." through the
// process runner, without time limit or cancellation, and "git fetch" at most once per repository
// and pass.

#include <unistd.h>

#include <algorithm>
#include <set>
#include <system_error>

#include "helfer/auftraege/Reiniger.h"
#include "modell/bau/Reinigung.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "plattform/Privattemp.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::Reinigung;
using modell::Reinigungsziel;
using plattform::Text;

// The working data of one pass. The lists are copies of the record's lists, and changes to them
// reach `Stand` only through `Zurueck`, so a caller must run that before it saves or returns the
// record. The target's index ties them together: `Zeilen[i]` is the line of target i.
struct Reiniger::Pass {
    Reinigungsstand& Stand;
    std::vector<std::string> Zeilen;
    // Indices of the worktree targets that passed their checks once. The entry outlives the pass
    // and a restart, so that a half-deleted worktree can be finished after its ".git" file is
    // gone.
    std::vector<std::int32_t> Geprueft;
    // The branch found for a checked worktree target, keyed by the target's index as decimal text,
    // e.g. "0" for the first target.
    std::map<std::string, std::string> Zweige;
    std::vector<std::string> Checkouts;
    // Roots of worktree targets, and the narrower ones of folder and file targets.
    std::vector<std::string> Wurzeln;
    std::vector<std::string> OrdnerWurzeln;
    std::optional<std::vector<modell::ReinigungsChat>> Chats;
    std::optional<std::string> Sitzung;
    // Repositories fetched in this pass, normalised.
    std::set<std::string> Geholt;

    // Puts the working lists back into the state record.
    void Zurueck() {
        Stand.Zeilen = modell::ListeVon(Zeilen);
        Stand.Geprueft = modell::ListeVon(Geprueft);
        Stand.Zweige = modell::TabelleVon(Zweige);
    }
};

namespace {

// The status of the path itself is read, not of what a link points to, so a link to a folder is no
// folder here. A status error gives false instead of an exception. The three helpers below work
// the same way.
bool IstOrdner(const fs::path& pfad) {
    std::error_code fehler;
    return fs::is_directory(fs::symlink_status(pfad, fehler));
}

bool IstDatei(const fs::path& pfad) {
    std::error_code fehler;
    return fs::is_regular_file(fs::symlink_status(pfad, fehler));
}

bool IstVerweis(const fs::path& pfad) {
    std::error_code fehler;
    return fs::is_symlink(fs::symlink_status(pfad, fehler));
}

// True for a dangling link too, since the link itself is there.
bool GibtEs(const fs::path& pfad) {
    std::error_code fehler;
    return fs::exists(fs::symlink_status(pfad, fehler));
}

// Makes the path absolute and tidies it by text alone; links stay unresolved. "/a/b/../c/" becomes
// "/a/c", and "/" keeps its slash. If no absolute path can be formed, the path is tidied as given.
std::string Vollpfad(const fs::path& pfad) {
    std::error_code fehler;
    auto voll = fs::absolute(pfad, fehler);
    auto text = (fehler ? pfad : voll).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Appends the path unless an entry with the same normal form is there. The first spelling wins,
// and the order of the list is kept.
void Einmal(std::vector<std::string>& liste, std::string pfad) {
    auto norm = Reinigung::Norm(pfad);
    for (const auto& da : liste)
        if (Reinigung::Norm(da) == norm) return;
    liste.push_back(std::move(pfad));
}

std::optional<std::int64_t> Anzahl(std::string_view text) { return Text::LiesGanzzahl(Text::Getrimmt(text)); }

// Removes a link itself, never what it points to.
Reiniger::Ergebnis VerweisWeg(const fs::path& pfad) {
    std::error_code fehler;
    fs::remove(pfad, fehler);
    // A link that vanished meanwhile counts as removed. Other errors report it as locked, so a
    // later pass tries again instead of refusing the target for good.
    if (fehler && fehler != std::errc::no_such_file_or_directory) return {.Gesperrt = {pfad.string()}};
    return Reiniger::Ergebnis::Fertig();
}

}  // namespace

Prozessausgabe Reiniger::Git(const std::string& ordner, std::vector<std::string> argumente, bool beide) {
    argumente.insert(argumente.begin(), {"-C", ordner});
    // `beide` picks the runner variant that also collects error output. It is set for the two
    // deleting calls, "branch -D" and "push --delete", whose first output line goes into the
    // target's note when they fail.
    return beide ? ProzessStarter::LaufeMitFehlernAsync("git", argumente, ordner)
                 : ProzessStarter::LaufeAsync("git", argumente, ordner);
}

std::vector<std::string> Reiniger::DurchgangAsync(Reinigungsstand& stand, const modell::ReinigungsEingabe& eingabe,
                                                  std::stop_token stop) {
    // The targets must be present here; the pointer is used without a check.
    const auto& ziele = *eingabe.Ziele;
    // The check-outs and chats are asked anew for every pass, so a chat that took over a target
    // while the run was waiting is seen. Both calls lie outside the per-target handling: if one
    // throws, the pass ends before any target is touched.
    Pass pass{.Stand = stand,
              .Zeilen = stand.Zeilen ? *stand.Zeilen : std::vector<std::string>{},
              .Geprueft = stand.Geprueft ? *stand.Geprueft : std::vector<std::int32_t>{},
              .Zweige = stand.Zweige ? *stand.Zweige : std::map<std::string, std::string>{},
              .Checkouts = Checkouts(),
              .Wurzeln = {},
              .OrdnerWurzeln = {},
              .Chats = dienst_->ReinigungsChatsAsync(stand.Projekt.value_or(""), stop),
              .Sitzung = eingabe.Sitzung,
              .Geholt = {}};
    pass.Wurzeln = Wurzeln(pass.Checkouts, false);
    pass.OrdnerWurzeln = Wurzeln(pass.Checkouts, true);
    // In the first pass this gives each target an empty line, which counts as open below. Lines
    // stored by earlier passes keep their place.
    pass.Zeilen.resize(ziele.size());

    std::vector<std::string> gesperrt;
    for (std::size_t i = 0; i < ziele.size(); ++i) {
        const auto& zeile = pass.Zeilen[i];
        // Done and refused lines are final, so a refused target is not tried again in later
        // passes. Empty lines and those starting with the locked prefix are handled.
        if (zeile.rfind(Erledigt, 0) == 0 || zeile.rfind(Angehalten, 0) == 0) continue;
        const Reinigungsziel& ziel = *ziele[i];
        Ergebnis ergebnis;
        try {
            // Ownership comes before the kinds are told apart, so it holds for all of them.
            // `WorktreeAsync` asks once more when it knows the branch that is really checked out.
            if (auto besitz = Reinigung::Besitz(ziel, pass.Chats, pass.Sitzung))
                ergebnis = Ergebnis::Nein(*besitz + " Nichts gelöscht.");
            else if (ziel.Art == "worktree")
                ergebnis = WorktreeAsync(pass, i, ziel);
            else if (ziel.Art == "zweig")
                ergebnis = ZweigZielAsync(pass, ziel);
            else if (ziel.Art == "ordner")
                ergebnis = OrdnerZiel(Aufgeloest(ziel.Pfad.value_or("")), pass.OrdnerWurzeln, pass.Checkouts);
            else
                ergebnis = DateiZiel(Aufgeloest(ziel.Pfad.value_or("")), pass.OrdnerWurzeln, pass.Checkouts);
        } catch (const plattform::EinAusgabeFehler& e) {
            ergebnis = Ergebnis::Nein(e.what());
        } catch (const plattform::ZugriffVerweigert& e) {
            ergebnis = Ergebnis::Nein(e.what());
        } catch (const plattform::UngueltigeOperation& e) {
            ergebnis = Ergebnis::Nein(e.what());
        } catch (const std::system_error& e) {
            ergebnis = Ergebnis::Nein(e.what());
        }

        auto name = Name(ziel);
        // Locked paths win over the other outcomes, then a refusal. A result with none of its
        // fields set means done without a note, which is how `OrdnerZiel` and `DateiZiel` report a
        // complete deletion.
        if (!ergebnis.Gesperrt.empty()) {
            pass.Zeilen[i] = std::string(Gesperrtvorsatz) + name + " (" + std::to_string(ergebnis.Gesperrt.size()) +
                             " Datei(en))";
            gesperrt.insert(gesperrt.end(), ergebnis.Gesperrt.begin(), ergebnis.Gesperrt.end());
        } else if (ergebnis.Halt) {
            pass.Zeilen[i] = std::string(Angehalten) + name + " – " + *ergebnis.Halt;
        } else {
            pass.Zeilen[i] = std::string(Erledigt) + name;
            if (ergebnis.Text && !ergebnis.Text->empty()) pass.Zeilen[i] += " – " + *ergebnis.Text;
        }
    }
    // The caller sees the new lines only after this; until then they live in the pass.
    pass.Zurueck();
    return gesperrt;
}

// ---- Roots and check-outs ----

std::vector<std::string> Reiniger::Wurzeln(const std::vector<std::string>& checkouts, bool fuerOrdner) const {
    std::vector<std::string> kandidaten;
    const auto heim = Vollpfad(plattform::Ordner::Profil());
    for (const auto& checkout : checkouts) {
        // A check-out at "/home/u/src/app" opens "/home/u/src". One at "/home/u/app" has the home
        // folder as its parent: that root is kept for worktree targets and dropped for folder and
        // file targets.
        auto eltern = Vollpfad(fs::path(checkout).parent_path());
        // A repository in the home folder must not open all of it to folder and file targets.
        if (fuerOrdner && (Reinigung::Teile(eltern).size() < 2 || Reinigung::Norm(eltern) == Reinigung::Norm(heim) ||
                           Reinigung::Unter(heim, eltern)))
            continue;
        kandidaten.push_back(eltern);
    }
    // The helper's work folders lie in its own temporary folder, in either of its places; one
    // that is refused holds none.
    try {
        kandidaten.push_back(Vollpfad(plattform::Privattemp::Wurzel()));
    } catch (const plattform::UngueltigeOperation&) {
    } catch (const plattform::EinAusgabeFehler&) {
    }
    for (const auto& ort : plattform::Privattemp::Orte()) kandidaten.push_back(Vollpfad(ort));
    // Configured roots are taken as written, without being made absolute or tidied.
    if (wurzeln_)
        for (const auto& wurzel : *wurzeln_) kandidaten.push_back(wurzel);
    std::vector<std::string> wurzeln;
    // Very short roots are dropped, since "/" as a root would admit every path: "/" and "/ab" go,
    // "/tmp" with its four characters stays. Duplicates collapse to their first spelling.
    for (auto& kandidat : kandidaten)
        if (Text::Laenge(kandidat) > 3) Einmal(wurzeln, std::move(kandidat));
    return wurzeln;
}

std::vector<std::string> Reiniger::Checkouts() const {
    std::vector<std::string> checkouts;
    // A known folder may itself be a worktree. It is mapped to its main check-out, so several
    // worktrees of one repository give one entry, and folders without a usable ".git" drop out.
    for (const auto& ordner : checkouts_())
        if (auto haupt = Haupt(ordner)) Einmal(checkouts, std::move(*haupt));
    return checkouts;
}

std::optional<std::string> Reiniger::Haupt(const std::optional<std::string>& ordner) {
    if (!ordner || Text::IstLeer(*ordner)) return std::nullopt;
    auto voll = Vollpfad(*ordner);
    // Only the folder itself is looked at, not its parents, so a subfolder of a check-out gives
    // none. A ".git" file instead of a folder is followed to the repository it names.
    if (IstOrdner(fs::path(voll) / ".git")) return voll;
    return RepoAusGitdatei(fs::path(voll) / ".git");
}

std::optional<std::string> Reiniger::RepoAusGitdatei(const fs::path& gitdatei) {
    if (!IstDatei(gitdatei)) return std::nullopt;
    std::string text;
    try {
        text = plattform::Datei::LiesText(gitdatei);
    } catch (const plattform::EinAusgabeFehler&) {
        return std::nullopt;
    } catch (const plattform::ZugriffVerweigert&) {
        return std::nullopt;
    }
    auto getrimmt = Text::Getrimmt(text);
    // The prefix has seven characters; what follows is the path. Without the prefix the file is no
    // pointer to a git folder.
    if (getrimmt.rfind("gitdir:", 0) != 0 || getrimmt.size() <= 6) return std::nullopt;
    std::string rest(Text::Getrimmt(getrimmt.substr(7)));
    while (!rest.empty() && (rest.back() == '/' || rest.back() == '\\')) rest.pop_back();
    if (rest.empty()) return std::nullopt;
    fs::path gitordner(rest);
    // Git can write a relative path here; it counts from the folder that holds the ".git" file,
    // not from the helper's working folder.
    if (!gitordner.is_absolute()) gitordner = gitdatei.parent_path() / gitordner;
    gitordner = gitordner.lexically_normal();
    auto worktrees = gitordner.parent_path();
    auto git = worktrees.parent_path();
    // "/r/app/.git/worktrees/x" has the two expected parents and leads to "/r/app". A submodule's
    // "/r/app/.git/modules/x" does not, and gives none. Only the path's text is judged, so callers
    // must check that the folder exists.
    if (worktrees.filename() != "worktrees" || git.filename() != ".git") return std::nullopt;
    return Vollpfad(git.parent_path());
}

bool Reiniger::ImCheckout(std::string_view pfad, const std::vector<std::string>& checkouts) {
    // With the check-out "/r/app", "/r/app/build" is inside and "/r/app/.claude/worktrees/x" is
    // not. One matching check-out is enough, so a path excepted for one can still lie inside
    // another.
    for (const auto& checkout : checkouts)
        if (Reinigung::Unter(pfad, checkout) && !Reinigung::Unter(pfad, checkout + "/.claude/worktrees")) return true;
    return false;
}

fs::path Reiniger::Aufgeloest(std::string_view pfad) {
    // With a trailing slash the path's last segment would be empty, and the target's own name
    // would be lost when the path is put together again below.
    std::string text(pfad);
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
    fs::path roh = fs::path(text).lexically_normal();
    if (!roh.has_parent_path() || roh.parent_path() == roh) return roh;
    std::error_code fehler;
    // The target need not exist; the existing front part is resolved and the rest is appended. If
    // "/tmp/l" links to "/data", "/tmp/l/x" becomes "/data/x", so the root checks judge the real
    // place. If "x" is a link as well, it stays one.
    auto eltern = fs::weakly_canonical(roh.parent_path(), fehler);
    if (fehler) return roh;
    return eltern / roh.filename();
}

std::map<std::string, std::string> Reiniger::Worktrees(std::string_view porcelain) {
    std::map<std::string, std::string> zweige;
    std::optional<std::string> ordner;
    std::string text(porcelain);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    // Each block starts with its "worktree" line, and a "branch" line belongs to the last folder
    // seen. A worktree with a detached HEAD has no branch line and is left out. The main check-out
    // is listed too, so its current branch appears in the map.
    for (auto zeile : Text::Teile(text, '\n')) {
        if (zeile.rfind("worktree ", 0) == 0) {
            ordner = std::string(Text::Getrimmt(zeile.substr(9)));
        } else if (ordner && zeile.rfind("branch refs/heads/", 0) == 0) {
            zweige[std::string(Text::Getrimmt(zeile.substr(18)))] = *ordner;
        }
    }
    return zweige;
}

std::string Reiniger::Erste(std::string_view text) {
    std::string getrimmt(Text::Getrimmt(text));
    getrimmt.erase(std::remove(getrimmt.begin(), getrimmt.end(), '\r'), getrimmt.end());
    auto ende = getrimmt.find('\n');
    return ende == std::string::npos ? getrimmt : getrimmt.substr(0, ende);
}

// ---- Folder and file targets ----

Reiniger::Ergebnis Reiniger::OrdnerZiel(const fs::path& pfad, const std::vector<std::string>& wurzeln,
                                        const std::vector<std::string>& checkouts) const {
    const auto text = pfad.string();
    const bool verweis = IstVerweis(pfad);
    // Links must be singled out first, because `IstOrdner` is false for them and a link to a
    // folder would otherwise look like a file.
    if (!verweis && !IstOrdner(pfad)) {
        if (GibtEs(pfad)) return Ergebnis::Nein("ist eine Datei – als datei geben.");
        // A missing target counts as done, so a pass repeated after a restart succeeds for a
        // folder that was already deleted.
        return Ergebnis::Fertig("schon weg");
    }
    // A marker seen through a link lies in the folder it points to, not in the target.
    if (auto grund = Reinigung::Schutz(text, wurzeln, checkouts, !verweis && IstDatei(pfad / Reinigung::Marke)))
        return Ergebnis::Nein(*grund);
    if (ImCheckout(text, checkouts)) return Ergebnis::Nein("liegt in einem Haupt-Checkout (ausser .claude/worktrees) – nie.");
    // This stands after the root checks, so a link outside the roots is refused like a folder, and
    // before the ".git" checks, which would look through the link into the folder it points to.
    if (verweis) return VerweisWeg(pfad);
    if (IstOrdner(pfad / ".git")) return Ergebnis::Nein("ein Git-Checkout – nie.");
    // A worktree has a ".git" file instead of a folder. It is refused here because `OrdnerZiel`
    // checks neither uncommitted changes nor unpushed commits.
    if (GibtEs(pfad / ".git")) return Ergebnis::Nein("ein Worktree – als worktree geben (dann wird auch geprüft).");

    std::vector<fs::path> unterordner;
    std::error_code fehler;
    for (fs::directory_iterator it(pfad, fehler), ende; !fehler && it != ende; it.increment(fehler))
        if (IstOrdner(it->path())) unterordner.push_back(it->path());
    // If the folder cannot be listed completely, its subfolders cannot be checked. The exception
    // reaches `DurchgangAsync`, which refuses the target before anything is deleted.
    if (fehler) throw std::system_error(fehler, text);
    // Directory order is arbitrary; sorting makes the refusal name the same subfolder on every
    // run.
    std::sort(unterordner.begin(), unterordner.end());
    for (const auto& unter : unterordner)
        if (GibtEs(unter / ".git"))
            return Ergebnis::Nein("enthält den Checkout/Worktree " + unter.string() + " – nie als Ordner.");

    return {.Gesperrt = Loesche(pfad)};
}

Reiniger::Ergebnis Reiniger::DateiZiel(const fs::path& pfad, const std::vector<std::string>& wurzeln,
                                       const std::vector<std::string>& checkouts) const {
    const auto text = pfad.string();
    const bool verweis = IstVerweis(pfad);
    if (!verweis && !IstDatei(pfad)) {
        if (IstOrdner(pfad)) return Ergebnis::Nein("ist ein Ordner – als ordner geben.");
        if (GibtEs(pfad)) return Ergebnis::Nein("ist eine Datei – als datei geben.");
        return Ergebnis::Fertig("schon weg");
    }
    // For a file the marker is looked for in the folder that holds it. `Aufgeloest` has already
    // resolved that folder, so this also holds when the target itself is a link.
    if (auto grund = Reinigung::Schutz(text, wurzeln, checkouts, IstDatei(pfad.parent_path() / Reinigung::Marke)))
        return Ergebnis::Nein(*grund);
    if (ImCheckout(text, checkouts)) return Ergebnis::Nein("liegt in einem Haupt-Checkout – nie.");
    if (verweis) return VerweisWeg(pfad);
    Ergebnis ergebnis;
    LoescheDatei(pfad, ergebnis.Gesperrt);
    return ergebnis;
}

// ---- Worktree and branch targets ----

Reiniger::Ergebnis Reiniger::WorktreeAsync(Pass& pass, std::size_t i, const Reinigungsziel& ziel) {
    const auto p = Aufgeloest(ziel.Pfad.value_or(""));
    const auto text = p.string();
    // The marker is passed as absent, so it cannot admit a worktree outside the roots.
    if (auto grund = Reinigung::Schutz(text, pass.Wurzeln, pass.Checkouts, false)) return Ergebnis::Nein(*grund);
    // A link is no worktree folder; deleting through it would reach whatever it points to.
    if (IstVerweis(p)) return Ergebnis::Nein("kein Worktree (.git fehlt) – als ordner geben.");
    const bool da = IstOrdner(p);
    if (da && IstOrdner(p / ".git")) return Ergebnis::Nein("ein Haupt-Checkout (.git ist ein Ordner) – nie.");
    const auto index = static_cast<std::int32_t>(i);
    const bool geprueft = std::find(pass.Geprueft.begin(), pass.Geprueft.end(), index) != pass.Geprueft.end();
    const bool gitdatei = da && IstDatei(p / ".git");
    // A folder without a ".git" file is accepted only if the target passed its checks earlier: an
    // interrupted deletion may have taken that file already and left the rest.
    if (da && !geprueft && !gitdatei) return Ergebnis::Nein("kein Worktree (.git fehlt) – als ordner geben.");

    std::optional<std::string> repo;
    // The worktree's own pointer comes first, as it names the repository the worktree really
    // belongs to. The project's repository steps in when the folder or its ".git" file is gone.
    if (gitdatei) repo = RepoAusGitdatei(p / ".git");
    if (!repo) repo = Haupt(repoDesProjekts_(pass.Stand.Projekt.value_or("")));
    if (!repo || !IstOrdner(*repo))
        return Ergebnis::Nein("das Repo von " + pass.Stand.Projekt.value_or("") + " ist auf " + rechner_ +
                              " unbekannt.");

    // The order's branch comes first, then the one an earlier pass stored. The latter is needed
    // once the ".git" file is gone and the branch can no longer be read from the worktree.
    std::optional<std::string> zweig = ziel.Zweig;
    if (!zweig) {
        auto it = pass.Zweige.find(std::to_string(i));
        if (it != pass.Zweige.end()) zweig = it->second;
    }

    // These checks need a working worktree, so they run as long as its ".git" file exists, also in
    // later passes: work may have been added while the run waited.
    if (gitdatei) {
        // The porcelain form prints one line per changed or untracked path and nothing when there
        // are none, so any output means a refusal.
        auto status = Git(text, {"status", "--porcelain"});
        if (status.Code != 0) return Ergebnis::Nein("git status ging nicht – nichts gelöscht.");
        auto aenderungen = Text::Getrimmt(status.Text);
        if (!aenderungen.empty()) {
            auto zeilen = Text::Teile(aenderungen, '\n');
            return Ergebnis::Nein("ungesicherte Änderungen (" + std::to_string(zeilen.size()) + " Datei(en), z. B. " +
                                  std::string(Text::Getrimmt(zeilen.front())) + ") – nichts gelöscht.");
        }
        auto kopf = Git(text, {"rev-parse", "--abbrev-ref", "HEAD"});
        std::string head = kopf.Code == 0 ? std::string(Text::Getrimmt(kopf.Text)) : std::string();
        // For a detached HEAD git prints the word "HEAD" instead of a branch name.
        const bool echterZweig = !head.empty() && head != "HEAD";
        if (echterZweig && zweig && head != *zweig)
            return Ergebnis::Nein("der Worktree steht jetzt auf " + head + ", nicht mehr auf " + *zweig +
                                  " wie beim Auftrag – nichts gelöscht.");
        // The target was checked without a branch and now stands on one, so the earlier result no
        // longer describes what lies at this path.
        if (!zweig && geprueft && echterZweig)
            return Ergebnis::Nein("am Pfad liegt jetzt ein Worktree auf " + head +
                                  " (beim Auftrag ohne Zweig) – nichts gelöscht.");
        // A name that `GueltigerZweig` rejects is not adopted. The worktree is then judged by its
        // HEAD commits below, and no branch is deleted with it.
        if (!zweig && echterZweig && Reinigung::GueltigerZweig(head)) zweig = head;
        if (echterZweig) {
            // The order may have named only the path. A copy with the branch really checked out
            // lets the ownership check find a chat that holds that branch.
            auto kopie = ziel;
            kopie.Zweig = head;
            if (auto besitz = Reinigung::Besitz(kopie, pass.Chats, pass.Sitzung))
                return Ergebnis::Nein(*besitz + " Nichts gelöscht.");
        }
        if (!zweig)
            if (auto grund = KopfNichtGepushtAsync(pass, text, *repo)) return Ergebnis::Nein(*grund);
    }
    // Skipped only when an earlier pass checked the target and its ".git" file is gone since; the
    // deletion then goes on from that result.
    if ((gitdatei || !geprueft) && zweig)
        if (auto grund = ZweigPruefenAsync(pass, *repo, *zweig, ziel.NurInMain)) return Ergebnis::Nein(*grund);

    if (!geprueft) {
        if (zweig) pass.Zweige[std::to_string(i)] = *zweig;
        pass.Geprueft.push_back(index);
        // The order matters: the lists go back into the record, the record is written, and only
        // then does deleting start. If the helper stops halfway through, the resumed run knows
        // that the target was checked and which branch belongs to it.
        pass.Zurueck();
        Speichern(pass.Stand);
    }

    if (da) {
        // A folder in use is reported as locked as a whole before a single file goes, so it stays
        // intact until a later pass.
        if (InBenutzung(p)) return {.Gesperrt = {text}};
        auto gesperrt = Loesche(p);
        if (!gesperrt.empty()) return {.Gesperrt = std::move(gesperrt)};
    }
    // Git refuses to delete a branch that a registered worktree has checked out, even when the
    // folder is gone. Pruning drops that registration and must come before `ZweigLoeschenAsync`.
    Git(*repo, {"worktree", "prune"});
    if (!zweig) return Ergebnis::Fertig("Worktree weg");
    return Ergebnis::Fertig("Worktree weg; " + ZweigLoeschenAsync(*repo, *zweig));
}

Reiniger::Ergebnis Reiniger::ZweigZielAsync(Pass& pass, const Reinigungsziel& ziel) {
    auto repo = Haupt(repoDesProjekts_(pass.Stand.Projekt.value_or("")));
    if (!repo || !IstOrdner(*repo))
        return Ergebnis::Nein("das Repo von " + pass.Stand.Projekt.value_or("") + " ist auf " + rechner_ +
                              " unbekannt.");
    const auto zweig = ziel.Zweig.value_or("");
    // Without pruning, a worktree whose folder was removed by hand would still be listed and block
    // the branch.
    Git(*repo, {"worktree", "prune"});
    auto liste = Git(*repo, {"worktree", "list", "--porcelain"});
    auto worktrees = Worktrees(liste.Text);
    if (auto it = worktrees.find(zweig); it != worktrees.end())
        return Ergebnis::Nein("hat noch den Worktree " + it->second + " – als worktree geben.");
    if (auto grund = ZweigPruefenAsync(pass, *repo, zweig, ziel.NurInMain)) return Ergebnis::Nein(*grund);
    return Ergebnis::Fertig(ZweigLoeschenAsync(*repo, zweig));
}

void Reiniger::Holen(Pass& pass, const std::string& repo) {
    // The set takes each normalised repository once, so several targets of one repository share a
    // fetch. "--prune" drops remote branches deleted on origin; otherwise their commits would
    // still count as pushed in the checks that follow.
    if (pass.Geholt.insert(Reinigung::Norm(repo)).second) Git(repo, {"fetch", "-q", "--prune", "origin"});
}

std::optional<std::string> Reiniger::ZweigPruefenAsync(Pass& pass, const std::string& repo, const std::string& zweig,
                                                       bool nurInMain) {
    Holen(pass, repo);
    const auto ref = "refs/heads/" + zweig;
    // Without a local branch there are no local commits to lose. `ZweigLoeschenAsync` makes its
    // own check before it touches the branch on origin.
    if (!GibtEsAsync(repo, ref)) return std::nullopt;
    const bool inMain = InMainAsync(repo, ref);
    if (nurInMain && !inMain) return zweig + " steckt nicht in origin/main – nichts gelöscht.";
    if (inMain) return std::nullopt;
    // Counts commits reachable from the branch but from no remote branch. With three own commits,
    // two of them pushed, the count is 1 and the branch is refused.
    auto zaehlung = Git(repo, {"rev-list", "--count", ref, "--not", "--remotes"});
    if (zaehlung.Code != 0) return "git rev-list ging nicht – nichts gelöscht.";
    auto anzahl = Anzahl(zaehlung.Text);
    if (anzahl && *anzahl >= 1)
        return zweig + " hat " + std::to_string(*anzahl) + " Commit(s), die nirgends auf origin liegen – nichts gelöscht.";
    return std::nullopt;
}

std::optional<std::string> Reiniger::KopfNichtGepushtAsync(Pass& pass, const std::string& worktree,
                                                           const std::string& repo) {
    Holen(pass, repo);
    // Runs in the worktree, since each worktree has a HEAD of its own; the fetched remote branches
    // are shared with the main repository.
    auto zaehlung = Git(worktree, {"rev-list", "--count", "HEAD", "--not", "--remotes"});
    if (zaehlung.Code != 0) return "git rev-list ging nicht – nichts gelöscht.";
    auto anzahl = Anzahl(zaehlung.Text);
    if (anzahl && *anzahl >= 1)
        return "HEAD hat " + std::to_string(*anzahl) + " Commit(s), die nirgends auf origin liegen – nichts gelöscht.";
    return std::nullopt;
}

bool Reiniger::GibtEsAsync(const std::string& repo, const std::string& ref) {
    return Git(repo, {"rev-parse", "--verify", "-q", ref}).Code == 0;
}

bool Reiniger::InMainAsync(const std::string& repo, const std::string& ref) {
    // True at once when main contains the branch's commits. Any other exit code, also for a
    // missing origin/main, leads on to the comparison of contents.
    if (Git(repo, {"merge-base", "--is-ancestor", ref, "refs/remotes/origin/main"}).Code == 0) return true;
    // Finds work that reached main under other commits, as after a squash merge: merging the
    // branch into main is computed without touching a check-out, and if the resulting tree equals
    // main's tree, the branch adds nothing. Conflicts give a non-zero code and count as not in
    // main.
    auto baum = Git(repo, {"merge-tree", "--write-tree", "refs/remotes/origin/main", ref});
    if (baum.Code != 0) return false;
    auto mainBaum = Git(repo, {"rev-parse", "refs/remotes/origin/main^{tree}"});
    auto erste = Erste(baum.Text);
    // The first output line is the tree's id, at least 40 hexadecimal digits long. The length test
    // keeps empty output from matching.
    return mainBaum.Code == 0 && erste.size() >= 40 && erste == Text::Getrimmt(mainBaum.Text);
}

std::string Reiniger::ZweigLoeschenAsync(const std::string& repo, const std::string& zweig) {
    std::vector<std::string> notizen;
    if (GibtEsAsync(repo, "refs/heads/" + zweig)) {
        // "-D" skips git's own merge test, which does not recognise squashed work. The callers
        // must have run `ZweigPruefenAsync` before.
        auto weg = Git(repo, {"branch", "-D", zweig}, true);
        notizen.push_back(weg.Code == 0 ? "Zweig " + zweig + " lokal gelöscht"
                                        : "Zweig " + zweig + " lokal nicht gelöscht: " + Erste(weg.Text));
    }
    if (GibtEsAsync(repo, "refs/remotes/origin/" + zweig)) {
        // Stricter than for the local branch, which may go once its commits are on origin: the
        // branch on origin may then be their only copy, so it goes only when its work is in main.
        if (InMainAsync(repo, "refs/remotes/origin/" + zweig)) {
            auto weg = Git(repo, {"push", "-q", "origin", "--delete", zweig}, true);
            notizen.push_back(weg.Code == 0 ? "auf origin gelöscht" : "auf origin nicht gelöscht: " + Erste(weg.Text));
        } else {
            notizen.push_back("origin/" + zweig + " bleibt (steckt nicht in main)");
        }
    }
    // No notes means the branch existed neither locally nor as a remote branch. Otherwise the
    // notes are joined, e.g. "Zweig x lokal gelöscht, auf origin gelöscht". A failed deletion
    // appears only in this note; the target still counts as done.
    if (notizen.empty()) return "Zweig schon weg";
    std::string text;
    for (std::size_t i = 0; i < notizen.size(); ++i) text += (i ? ", " : "") + notizen[i];
    return text;
}

}  // namespace orvane::helfer
