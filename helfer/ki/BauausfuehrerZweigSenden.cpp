// Branch sending ("zweig-senden"): a branch that lives only on this computer is packed as a git
// bundle of its own commits over origin/main and uploaded as the order's result "zweig.bundle";
// the ordering computer fetches the branch from it. The branch review receives branches the other
// way, from a hand-over's bundle, into a review reference of their own.
//
// Also the small git and text helpers that the release run, the roadmap follow-up and the branch
// review share.

#include <algorithm>
#include <iostream>
#include <system_error>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/auftraege/ProzessStarter.h"
#include "helfer/ki/Laufhilfen.h"
#include "helfer/ki/Lauframen.h"
#include "modell/bau/Bauvorschriften.h"
#include "modell/bau/ZweigSenden.h"
#include "modell/bau/Zweigreviews.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Privattemp.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::BauZustand;
using plattform::Text;
using plattform::UngueltigeOperation;

namespace {

// 50 MiB, as 50 × 1,048,576 = 52,428,800. A bundle of exactly this size still passes the check in
// ZweigSendenAsync; one byte more is refused.
constexpr std::uintmax_t BuendelGrenze = 52'428'800;

// Puts "-C <ordner>" in front of the arguments, so git works on that repository. The exit code is
// not judged here but handed back in the result, because several callers take a failure as an
// ordinary answer.
Prozessausgabe Git(const fs::path& ordner, std::vector<std::string> argumente, std::stop_token stop) {
    argumente.insert(argumente.begin(), {"-C", ordner.string()});
    return ProzessStarter::LaufeAsync("git", argumente, ordner, std::move(stop));
}

// The full hash of `verweis` + "^{commit}", or none.
std::optional<std::string> Pruefe(const fs::path& ordner, const std::string& verweis, std::stop_token stop) {
    // With --verify and -q a missing reference ends in a non-zero code instead of an error text.
    // The "^{commit}" suffix peels a tag down to its commit and refuses objects that are no
    // commit.
    auto ergebnis = Git(ordner, {"rev-parse", "--verify", "-q", verweis + "^{commit}"}, std::move(stop));
    auto hash = Text::Getrimmt(ergebnis.Text);
    // A full hash has 40 hex digits with SHA-1 and 64 with SHA-256, so a shorter output is not
    // taken for one.
    if (ergebnis.Code == 0 && hash.size() >= 40) return std::string(hash);
    return std::nullopt;
}

// Both rules must accept the name, because it is later pasted into reference names, refspecs and
// git arguments.
bool GueltigerZweig(std::string_view zweig) {
    return modell::Zweigreviews::GueltigerZweig(zweig) && modell::Bauvorschriften::GueltigerStand(std::string(zweig));
}

}  // namespace

// Trims each line and drops the blank ones, so "a\r\n\n b \n" becomes {"a", "b"}. The results are
// copies and do not depend on the lifetime of `text`.
std::vector<std::string> Bauausfuehrer::Zeilen(std::string_view text) {
    std::vector<std::string> zeilen;
    for (auto zeile : Text::Teile(text, '\n')) {
        auto getrimmt = Text::Getrimmt(zeile);
        if (!getrimmt.empty()) zeilen.emplace_back(getrimmt);
    }
    return zeilen;
}

// The text is trimmed before splitting, so a trailing newline does not use up one of the n lines.
// For "a\nb\nc\nd\n" and n = 3 there are four parts, `ab` is 1 and the result is "b\nc\nd".
std::string Bauausfuehrer::Letzte(std::string_view text, std::size_t n) {
    auto teile = Text::Teile(Text::Getrimmt(text), '\n');
    // The sizes are unsigned: without the comparison, two lines and n = 5 would wrap around to a
    // huge start index.
    auto ab = teile.size() > n ? teile.size() - n : 0;
    std::string ergebnis;
    for (auto i = ab; i < teile.size(); ++i) {
        if (i > ab) ergebnis += '\n';
        ergebnis += teile[i];
    }
    return std::string(Text::Getrimmt(ergebnis));
}

// Unlike Pruefe, this throws when the revision cannot be resolved. The hash is read from Text and
// the reason from Fehler, which the separated run returns apart from each other.
std::string Bauausfuehrer::RevAsync(const fs::path& ordner, std::string_view revision, std::stop_token stop) {
    auto ergebnis = ProzessStarter::LaufeGetrenntAsync("git", {"-C", ordner.string(), "rev-parse", std::string(revision)},
                                                       ordner, std::move(stop));
    auto hash = Text::Getrimmt(ergebnis.Text);
    if (ergebnis.Code == 0 && hash.size() >= 40) return std::string(hash);
    throw UngueltigeOperation(GitGescheitert("rev-parse " + std::string(revision), ergebnis.Code, ergebnis.Fehler));
}

// Writes the current index as a tree object and returns its hash, without making a commit. What
// should count must be staged first, and git refuses while the index still holds unmerged entries.
// ZweigreviewLaufAsync compares two such trees to see what the reviewer changed.
std::string Bauausfuehrer::BaumAsync(const fs::path& ordner, std::stop_token stop) {
    auto ergebnis =
        ProzessStarter::LaufeGetrenntAsync("git", {"-C", ordner.string(), "write-tree"}, ordner, std::move(stop));
    if (ergebnis.Code != 0) throw UngueltigeOperation(GitGescheitert("write-tree", ergebnis.Code, ergebnis.Fehler));
    return std::string(Text::Getrimmt(ergebnis.Text));
}

std::optional<std::string> Bauausfuehrer::ZweigSpitzeAsync(const fs::path& repo, std::string_view zweig,
                                                           std::stop_token stop) {
    // The local branch wins over the remote-tracking one, so commits that were not pushed yet are
    // found.
    for (const auto& vorsatz : {"refs/heads/", "refs/remotes/origin/"})
        if (auto hash = Pruefe(repo, vorsatz + std::string(zweig), stop)) return hash;
    return std::nullopt;
}

// Tries the project's own repository first and then the other folders listed under the same
// project name. Just refs/heads counts: a branch known merely from origin does not make a folder a
// match.
std::optional<fs::path> Bauausfuehrer::RepoMitZweigAsync(std::string_view projekt, std::string_view zweig,
                                                         std::stop_token stop) const {
    std::vector<std::string> kandidaten;
    auto dazu = [&](const std::string& ordner) {
        // Compared without regard to case, so one folder listed in two spellings is asked once.
        bool schon = std::any_of(kandidaten.begin(), kandidaten.end(),
                                 [&](const std::string& k) { return Text::GleichOhneFall(k, ordner); });
        if (!schon) kandidaten.push_back(ordner);
    };
    if (auto eigener = repoDesProjekts_(projekt)) dazu(*eigener);
    if (projekte_)
        for (const auto& [name, ordner] : projekte_())
            if (name == projekt) dazu(ordner);
    for (const auto& ordner : kandidaten) {
        std::error_code fehler;
        // The error_code overload turns an unreachable path into a skipped candidate instead of an
        // exception that would end the search.
        if (!fs::is_directory(ordner, fehler)) continue;
        auto ergebnis =
            Git(ordner, {"rev-parse", "--verify", "-q", "refs/heads/" + std::string(zweig) + "^{commit}"}, stop);
        if (ergebnis.Code == 0) return fs::path(ordner);
    }
    return std::nullopt;
}

// Returns a ready sentence for the final report, or an empty text when nothing is uncommitted, the
// branch is checked out nowhere or git fails. The sending itself never depends on it.
std::string Bauausfuehrer::UngesichertAsync(const fs::path& repo, std::string_view zweig, std::stop_token stop) {
    auto liste = Git(repo, {"worktree", "list", "--porcelain"}, stop);
    if (liste.Code != 0) return {};
    const auto gesucht = "branch refs/heads/" + std::string(zweig);
    std::optional<std::string> aktuell;
    std::optional<std::string> gewaehlt;
    std::string text = liste.Text;
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    for (auto zeile : Text::Teile(text, '\n')) {
        // The porcelain list has one block per worktree, opened by "worktree <path>" and followed
        // by lines such as "branch refs/heads/x". The prefix is nine characters long, hence
        // substr(9); the path is remembered until the branch line of its block turns up.
        if (zeile.size() >= 9 && zeile.starts_with("worktree ")) {
            aktuell = std::string(Text::Getrimmt(zeile.substr(9)));
            continue;
        }
        std::error_code fehler;
        // Git may still list a worktree whose folder was deleted, so the folder must exist before
        // status runs in it.
        if (Text::Getrimmt(zeile) == gesucht && aktuell && fs::is_directory(*aktuell, fehler)) {
            gewaehlt = aktuell;
            break;
        }
    }
    if (!gewaehlt) return {};
    auto stand = Git(*gewaehlt, {"status", "--porcelain"}, stop);
    if (stand.Code != 0) return {};
    std::size_t anzahl = 0;
    // Status prints one line per entry, untracked ones included; a wholly untracked folder counts
    // as one.
    for (auto zeile : Text::Teile(stand.Text, '\n'))
        if (!Text::IstLeer(zeile)) ++anzahl;
    if (anzahl == 0) return {};
    return "\n[Steuerhof] Achtung: ungesicherte Änderungen (" + std::to_string(anzahl) + " Datei(en)) im Worktree " +
           *gewaehlt + " – nicht im Bündel.";
}

// Yields nothing for an invalid name, an absent package or a failed fetch, and the review then
// looks for the branch in the repository itself.
std::optional<std::string> Bauausfuehrer::ZweigAusBuendelAsync(const fs::path& repo, std::int64_t uebergabe,
                                                               std::string_view zweig, std::stop_token stop) const {
    if (!GueltigerZweig(zweig)) return std::nullopt;
    auto paket = dienst_->UebergabeHolenAsync(uebergabe, stop);
    if (!paket.Gefunden || !paket.Paket) return std::nullopt;
    const laufhilfen::Wegwerfdatei buendel{plattform::Privattemp::Wurzel() /
                                           ("steuerhof-review-" + std::to_string(uebergabe) + "-" +
                                            laufhilfen::ZufallHex() + ".bundle")};
    plattform::Datei::Ersetze(buendel.Pfad, std::span<const std::uint8_t>(*paket.Paket));
    const auto referenz = modell::ZweigSenden::ReviewReferenz(zweig);
    // The target is the review reference, so a local branch of the same name stays untouched. The
    // leading "+" lets a new round overwrite a reference left from an earlier one even when the
    // history was rewritten.
    auto holen = Git(repo, {"fetch", "-q", buendel.Pfad.string(), "+refs/heads/" + std::string(zweig) + ":" + referenz},
                     stop);
    if (holen.Code != 0) return std::nullopt;
    return Pruefe(repo, referenz, stop);
}

void Bauausfuehrer::ZweigSendenAsync(const modell::Bauauftrag& auftrag, std::stop_token stop) {
    PruefeOffen();
    const auto rechner = einstellungen_.RechnerName();
    const auto nr = auftrag.Nr;
    // Inside the frame: a refused own temporary folder fails the order with its message.
    fs::path ordner;
    const auto& zweig = auftrag.Stand;
    bool laeuftGemeldet = false;

    auto laufen = [&] {
        // Until this assignment `ordner` is empty, which tells aufraeumen that there is nothing to
        // delete.
        ordner = plattform::Privattemp::Wurzel() / "steuerhof-zweig" / std::to_string(nr);
        if (!GueltigerZweig(zweig)) throw UngueltigeOperation("Ungültiger Zweig „" + zweig + "“.");
        Melde(nr, BauZustand::Laeuft, "Schnüre " + zweig + " auf " + rechner + " …", 10, stop);
        laeuftGemeldet = true;
        auto repo = RepoMitZweigAsync(auftrag.Projekt, zweig, stop);
        if (!repo)
            throw UngueltigeOperation("Den Zweig " + zweig + " gibt es auf " + rechner +
                                      " nicht (lokal, in keinem bekannten Repo von " + auftrag.Projekt + ").");
        // A failed fetch is tolerated. An older origin/main merely makes the bundle carry commits
        // that main already has.
        if (Git(*repo, {"fetch", "-q", "origin"}, stop).Code != 0)
            Fehlermeldung("git fetch origin vor dem Bündeln misslang, nehme den letzten Stand von origin/main.");
        // The full reference name is also what the bundle records, and ZweigAusBuendelAsync asks a
        // bundle for exactly "refs/heads/<zweig>".
        const auto kopf = "refs/heads/" + zweig;
        // Counts the commits that the branch has and origin/main lacks. -1 stands for "unknown",
        // for instance without an origin/main: just a certain 0 refuses the order, while -1 goes
        // on and leaves the count out of the final report.
        auto zaehlung = Git(*repo, {"rev-list", "--count", "origin/main.." + kopf}, stop);
        auto anzahl = Text::LiesGanzzahl(Text::Getrimmt(zaehlung.Text)).value_or(-1);
        if (zaehlung.Code != 0) anzahl = -1;
        if (anzahl == 0)
            throw UngueltigeOperation(zweig + " hat keinen eigenen Commit gegenüber origin/main (schon in main?).");
        auto spitze = std::string(Text::Getrimmt(Git(*repo, {"rev-parse", kopf}, stop).Text));

        fs::create_directories(ordner);
        const auto datei = ordner / "zweig.bundle";
        // If the bundle over origin/main cannot be made, for example because that reference is
        // missing, the branch is packed with its whole history instead.
        if (Git(*repo, {"bundle", "create", datei.string(), kopf, "^origin/main"}, stop).Code != 0)
            GitAsync(*repo, stop, {"bundle", "create", datei.string(), kopf});
        std::error_code dateifehler;
        // On failure file_size returns the largest possible number, so the error must be checked
        // before the size; otherwise a missing file would be reported as too big.
        auto groesse = fs::file_size(datei, dateifehler);
        if (dateifehler) throw plattform::EinAusgabeFehler(datei.string() + ": " + dateifehler.message());
        if (groesse > BuendelGrenze)
            throw UngueltigeOperation("Bündel zu gross (" + std::to_string(groesse / 1'048'576) + " MB).");
        auto warnung = UngesichertAsync(*repo, zweig, stop);
        HochladenAsync(nr, ordner, {"zweig.bundle"}, stop);
        Melde(nr, BauZustand::Fertig,
              std::string(Vorsatz) + zweig + " (" +
                  (anzahl >= 1 ? std::to_string(anzahl) + " Commit(s) über origin/main, " : std::string()) +
                  "Spitze " + (spitze.size() > 9 ? spitze.substr(0, 10) : spitze) + ") als zweig.bundle hochgeladen." +
                  warnung,
              std::nullopt, stop);
    };

    // The empty stop token lets the failure report go out even after a stop was requested.
    auto scheitern = [&](const plattform::Fehler& fehler) {
        Melde(nr, BauZustand::Fehlgeschlagen, std::string(Vorsatz) + fehler.Meldung(), std::nullopt, {});
    };
    // Deletes the order's folder with the bundle. A failure here is merely logged, so it does not
    // change the reported outcome.
    auto aufraeumen = [&] {
        if (ordner.empty()) return;
        std::error_code fehler;
        fs::remove_all(ordner, fehler);
        if (fehler) Fehlermeldung(ordner.string() + ": " + fehler.message());
    };
    using Eigene = Lauffehler<UngueltigeOperation, plattform::EinAusgabeFehler, plattform::ZugriffVerweigert>;
    Lauframen<Eigene>(laufen, scheitern, aufraeumen, laeuftGemeldet, stop);
}

}  // namespace orvane::helfer
