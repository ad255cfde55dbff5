// Repository access: every git command runs as "git -C <folder> ..." with the folder as working
// folder, through the process runner. The local repository's working folder is never switched to
// another state; orders work in detached worktrees of their own.

#include <algorithm>
#include <set>
#include <system_error>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/auftraege/ProzessStarter.h"
#include "modell/bau/Bauvorschriften.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Privattemp.h"
#include "plattform/Text.h"

namespace orvane::helfer {

using plattform::Text;

namespace {

namespace fs = std::filesystem;

// Puts the folder option in front of the git subcommand, where git expects its global options:
// {"fetch", "-q"} becomes {"-C", folder, "fetch", "-q"}.
std::vector<std::string> MitOrdner(const std::filesystem::path& ordner, std::vector<std::string> argumente) {
    argumente.insert(argumente.begin(), {"-C", ordner.string()});
    return argumente;
}

// Does not throw for a non-zero exit: the code stays in the result for the caller to judge.
// GitAsync is the variant that turns it into an error.
Prozessausgabe Git(const std::filesystem::path& ordner, std::vector<std::string> argumente, std::stop_token stop) {
    return ProzessStarter::LaufeAsync("git", MitOrdner(ordner, std::move(argumente)), ordner, std::move(stop));
}

// Writes two lower-case digits per byte, high half first, so 0x0A becomes "0a" and the length is
// always twice the byte count.
std::string Hex(const plattform::Bytes& bytes) {
    static constexpr char ziffern[] = "0123456789abcdef";
    std::string text;
    for (auto b : bytes) {
        text.push_back(ziffern[b >> 4]);
        text.push_back(ziffern[b & 0xF]);
    }
    return text;
}

// Empty text passes as well, so callers have to check the length themselves, as VollerHash and
// KurzerHash do.
bool IstHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// Works on the text of the path only: the folder need not exist and symbolic links are not
// resolved. If the absolute path cannot be formed, the given one is normalised instead.
std::string Vollpfad(const std::filesystem::path& ordner) {
    std::error_code fehler;
    auto voll = std::filesystem::absolute(ordner, fehler);
    return (fehler ? ordner : voll).lexically_normal().string();
}

// Whether a head a bundle names can go to git fetch as it stands. The names are text from the
// service: one that starts an option, forces or negates ("+", "^"), names a destination ("src:dst")
// or is a pattern would make the fetch do something else, such as overwrite the operator's own
// branches. Git itself never names a reference so.
bool FetchbarerVerweis(std::string_view name) {
    return !name.empty() && name.front() != '-' && name.front() != '+' && name.front() != '^' &&
           name.find_first_of(":*") == std::string_view::npos;
}

// Removes a file on every way out of a scope.
struct Wegwerfen {
    std::filesystem::path Datei;
    ~Wegwerfen() {
        // The error code overload keeps the destructor from throwing, also when the file was never
        // written.
        std::error_code fehler;
        std::filesystem::remove(Datei, fehler);
    }
};

}  // namespace

// Builds the message for a failed git call from the subcommand and code, for example "git fetch
// endete mit 128", followed by git's last five error lines if there are any.
std::string Bauausfuehrer::GitGescheitert(std::string_view wort, int code, std::string_view fehler) {
    auto text = "git " + std::string(wort) + " endete mit " + std::to_string(code);
    // Git's own last lines say what went wrong (a read-only folder, a refused login, a lost
    // network); a runaway error stream is cut to what a state text can carry.
    auto gesagt = Letzte(fehler, 5);
    if (gesagt.empty()) return text + ".";
    return text + ": " + Text::Gekuerzt(gesagt, GitMeldungHoechstens);
}

// For calls that must succeed: output and error stream are captured apart, so the exception can
// quote what git wrote as its error.
void Bauausfuehrer::GitAsync(const std::filesystem::path& ordner, std::stop_token stop,
                             std::vector<std::string> argumente) const {
    // Taken before the arguments are moved into the call below; afterwards the list can no longer
    // be relied on.
    auto erstes = argumente.empty() ? std::string() : argumente.front();
    auto ergebnis = ProzessStarter::LaufeGetrenntAsync("git", MitOrdner(ordner, std::move(argumente)), ordner,
                                                       std::move(stop));
    if (ergebnis.Code != 0) throw plattform::UngueltigeOperation(GitGescheitert(erstes, ergebnis.Code, ergebnis.Fehler));
}

// Reads one file as it stands on origin's default branch without touching the working folder. A
// fetch comes first only when forced or when the last attempt for this repository is at least
// OriginFrist old. With `lokal` set, the file in the working folder is the fallback; otherwise the
// result is empty.
std::optional<std::string> Bauausfuehrer::AusOriginAsync(const std::filesystem::path& repo, std::string_view pfad,
                                                         std::stop_token stop, bool lokal, bool erzwingen) {
    bool holen = false;
    {
        // The lock covers only the decision, not the slow fetch. The time is noted before
        // fetching, so parallel callers do not all fetch at once, and a failed attempt also waits
        // out the interval.
        std::lock_guard sperre(originMutex_);
        auto jetzt = uhr_.Monoton();
        auto eintrag = originZeiten_.find(repo.string());
        holen = erzwingen || eintrag == originZeiten_.end() || jetzt - eintrag->second >= optionen_.Fristen.OriginFrist;
        if (holen) originZeiten_[repo.string()] = jetzt;
    }
    try {
        // A failed fetch leaves the last fetched state, which is still worth reading.
        if (holen) Git(repo, {"fetch", "-q", "origin"}, stop);
        auto ergebnis = Git(repo, {"show", "origin/HEAD:" + std::string(pfad)}, stop);
        // Empty output is treated like a missing file and goes on to the fallback.
        if (ergebnis.Code == 0 && !ergebnis.Text.empty()) return std::move(ergebnis.Text);
    } catch (const plattform::EinAusgabeFehler& e) {
        Fehlermeldung(std::string(pfad) + " aus origin: " + e.Meldung());
    } catch (const plattform::UngueltigeOperation& e) {
        Fehlermeldung(std::string(pfad) + " aus origin: " + e.Meldung());
    }
    if (!lokal) return std::nullopt;
    auto datei = repo / pfad;
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(datei, fehler)) return std::nullopt;
    // An unreadable local file ends like an absent one, with an empty result.
    try {
        return plattform::Datei::LiesText(datei);
    } catch (const plattform::EinAusgabeFehler&) {
    } catch (const plattform::ZugriffVerweigert&) {
    }
    return std::nullopt;
}

// Lists the paths of files with the given name anywhere in origin's default branch. It does not
// fetch, so it sees the state last fetched, and any failure gives an empty list.
std::vector<std::string> Bauausfuehrer::DateienAusOriginAsync(const std::filesystem::path& repo, std::string_view name,
                                                              std::stop_token stop) const {
    Prozessausgabe ergebnis;
    try {
        ergebnis = Git(repo, {"ls-tree", "-r", "--name-only", "origin/HEAD"}, std::move(stop));
    } catch (const plattform::EinAusgabeFehler&) {
        return {};
    } catch (const plattform::UngueltigeOperation&) {
        return {};
    }
    if (ergebnis.Code != 0) return {};
    // Compared with each whole path segment and case-sensitively: "app/bin/x" is left out,
    // "app/binary/x" is not.
    static const std::set<std::string_view> ausgelassen{"target", "bin", "obj", "node_modules", "vendor"};
    std::vector<std::string> treffer;
    for (auto& zeile : Zeilen(ergebnis.Text)) {
        std::string_view z = zeile;
        // The name must be the whole last segment. For "Cargo.toml", "app/Cargo.toml" matches
        // because the character before the name, at index 14 - 10 - 1 = 3, is a slash;
        // "MyCargo.toml" does not. The size test keeps the subtraction from wrapping.
        bool passt = z == name || (z.size() > name.size() && z.substr(z.size() - name.size()) == name &&
                                   z[z.size() - name.size() - 1] == '/');
        if (!passt) continue;
        auto teile = Text::Teile(z, '/');
        if (std::any_of(teile.begin(), teile.end(), [](std::string_view t) { return ausgelassen.count(t) > 0; }))
            continue;
        // The views in `z` and `teile` point into this line, so it may be moved only after their
        // last use.
        treffer.push_back(std::move(zeile));
        // Caps the list, so a large repository yields at most the first 50 matches in git's order.
        if (treffer.size() == 50) break;
    }
    return treffer;
}

// Asks AusOriginAsync without its local fallback, since the fallback is made here: both an absent
// and an unparsable file on origin lead to the rules in the local folder.
std::vector<modell::Bauvorschrift> Bauausfuehrer::VorschriftenAusOriginAsync(const std::filesystem::path& repo,
                                                                             std::stop_token stop, bool erzwingen) {
    auto text = AusOriginAsync(repo, modell::Bauvorschriften::Dateiname, std::move(stop), false, erzwingen);
    if (!text) return Vorschriften(repo, optionen_.Fehler);
    try {
        return modell::Bauvorschriften::Lies(*text);
    } catch (const plattform::UngueltigeDaten& e) {
        Fehlermeldung(std::string("Vorschriften aus origin: ") + e.Meldung());
        return Vorschriften(repo, optionen_.Fehler);
    }
}

// A missing file means no rules and is not reported. Invalid content is reported and also gives an
// empty list, while a read error passes on to the caller. For a worktree, RegellaufAsync then
// keeps the rule it has already checked.
std::vector<modell::Bauvorschrift> Bauausfuehrer::Vorschriften(const std::filesystem::path& ordner,
                                                               const Fehlerzeile& fehler) {
    auto datei = ordner / modell::Bauvorschriften::Dateiname;
    std::error_code dateifehler;
    if (!std::filesystem::is_regular_file(datei, dateifehler)) return {};
    try {
        return modell::Bauvorschriften::Lies(plattform::Datei::LiesText(datei));
    } catch (const plattform::UngueltigeDaten& e) {
        if (fehler)
            fehler(e.Meldung());
        else
            Fehlerausgabe::Schreibe(e.Meldung());
        return {};
    }
}

// One lock per repository, created on first use. The key is the normalised full path in upper
// case, so spellings that differ only in case share a lock. The map holds pointers, so the
// returned reference does not depend on where the map keeps its entries.
Einzelsperre& Bauausfuehrer::Sperre(const std::filesystem::path& ordner) {
    auto schluessel = Text::Gross(Vollpfad(ordner));
    std::lock_guard sperre(sperrenMutex_);
    auto& eintrag = sperren_[schluessel];
    if (!eintrag) eintrag = std::make_unique<Einzelsperre>();
    return *eintrag;
}

// Holds the repository's lock over clean-up, fetches and worktree creation, so that orders for the
// same repository do not change its git records at the same time. Waiting for the lock can be
// cancelled.
void Bauausfuehrer::WorktreeAsync(const std::filesystem::path& repo, const std::filesystem::path& ordner,
                                  const modell::Bauauftrag& auftrag, std::stop_token stop) {
    auto& sperre = Sperre(repo);
    sperre.Nimm(stop);
    Einzelsperre::Halter halter(sperre);
    WorktreeOhneSperreAsync(repo, ordner, auftrag, std::move(stop));
}

// Expects the caller to hold the repository's lock. It therefore calls the clean-up variant
// without a lock; AufraeumenAsync would ask for the same lock again.
void Bauausfuehrer::WorktreeOhneSperreAsync(const std::filesystem::path& repo, const std::filesystem::path& ordner,
                                            const modell::Bauauftrag& auftrag, std::stop_token stop) {
    std::error_code fehler;
    // A run that was killed may have left the folder, or only git's record of it, locked while
    // it was being made ("initializing"): either would stop this order for good.
    AufraeumenOhneSperreAsync(repo, ordner);
    std::filesystem::create_directories(ordner.parent_path(), fehler);
    if (fehler)
        throw plattform::EinAusgabeFehler("Ordner " + ordner.parent_path().string() +
                                          " liess sich nicht anlegen: " + fehler.message());

    // An order with a bundle gets its commits from the service instead of relying on origin alone.
    if (auftrag.Buendel) {
        auto nummer = std::to_string(*auftrag.Buendel);
        auto paket = dienst_->UebergabeHolenAsync(*auftrag.Buendel, stop);
        if (!paket.Gefunden || !paket.Paket)
            throw plattform::UngueltigeOperation("Bündel " + nummer + " nicht gefunden.");
        // Declared before the file is written, so a partly written bundle is removed too. It lives
        // until the end of this branch, after the fetch has copied the objects into the
        // repository. The 16 random bytes give 32 hex digits and keep names of repeated runs
        // apart.
        Wegwerfen buendel{plattform::Privattemp::Wurzel() / ("steuerhof-bau-" + std::to_string(auftrag.Nr) + "-" +
                                                              Hex(plattform::Zufall::Ziehe(16)) + ".bundle")};
        plattform::Datei::Ersetze(buendel.Datei, std::span<const std::uint8_t>(*paket.Paket));
        // A bundle may build on commits it does not contain; git refuses it unless the repository
        // already has them, so origin is fetched first.
        GitAsync(repo, stop, {"fetch", "-q", "origin"});
        auto koepfe = Git(repo, {"bundle", "list-heads", buendel.Datei.string()}, stop);
        if (koepfe.Code != 0)
            throw plattform::UngueltigeOperation("Das Bündel " + nummer + " ist unlesbar (git bundle endete mit " +
                                                 std::to_string(koepfe.Code) + ").");
        std::vector<std::string> verweise;
        for (const auto& zeile : Zeilen(koepfe.Text)) {
            // Each line is a hash, a space and a reference name; the part after the first space,
            // such as "refs/heads/x", is what gets fetched.
            auto leer = zeile.find(' ');
            if (leer == std::string::npos) continue;
            auto verweis = zeile.substr(leer + 1);
            if (!FetchbarerVerweis(verweis)) continue;
            if (std::find(verweise.begin(), verweise.end(), verweis) == verweise.end())
                verweise.push_back(std::move(verweis));
        }
        // With no names the fetch below would fall back to git's default choice instead of
        // failing.
        if (verweise.empty()) throw plattform::UngueltigeOperation("Das Bündel " + nummer + " enthält keinen Stand.");
        // The names carry no destination, so the fetch brings in the objects without moving the
        // operator's branches.
        std::vector<std::string> holen{"fetch", "-q", buendel.Datei.string()};
        holen.insert(holen.end(), verweise.begin(), verweise.end());
        GitAsync(repo, stop, std::move(holen));
    } else if (VollerHash(auftrag.Stand)) {
        // Servers that refuse a fetch by hash still bring the commit along with their branches.
        if (Git(repo, {"fetch", "-q", "origin", auftrag.Stand}, stop).Code != 0)
            GitAsync(repo, stop, {"fetch", "-q", "origin"});
    } else {
        GitAsync(repo, stop, {"fetch", "-q", "origin"});
    }

    // The name is resolved once and the worktree is created from the hash. Detached, it checks out
    // no branch, so it cannot collide with one that is checked out elsewhere.
    auto hash = StandAufloesenAsync(repo, auftrag.Stand, stop);
    GitAsync(repo, stop, {"worktree", "add", "-q", "--detach", ordner.string(), hash});
}

// Turns a branch, tag or commit into a full hash. Origin's branch is tried first, so for "main" a
// local branch that lags behind does not win; the text as given comes last. PruefOrdnerAsync
// relies on that last form for "origin/HEAD".
std::string Bauausfuehrer::StandAufloesenAsync(const std::filesystem::path& repo, std::string_view stand,
                                               std::stop_token stop) const {
    std::string s(stand);
    for (const auto& kandidat : {"refs/remotes/origin/" + s, "refs/tags/" + s, s}) {
        // The suffix follows an annotated tag to its commit and rejects objects that are not
        // commits.
        auto ergebnis = Git(repo, {"rev-parse", "--verify", "-q", kandidat + "^{commit}"}, stop);
        auto hash = Text::Getrimmt(ergebnis.Text);
        if (ergebnis.Code == 0 && hash.size() >= 40) return std::string(hash);
    }
    auto nichtDa = plattform::UngueltigeOperation(
        "Stand " + s + " ist weder auf origin noch im Bündel zu finden (kein Zweig, Tag oder Commit).");
    // Only text that could be a shortened hash is worth a second question, whose sole purpose is a
    // better message.
    if (!KurzerHash(s)) throw nichtDa;
    // Lists every object with this prefix. Two or more mean an ambiguous hash; none, or a single
    // one that did not resolve to a commit above, ends with the general message.
    auto ergebnis = Git(repo, {"rev-parse", "--disambiguate=" + Text::Klein(s)}, stop);
    auto anzahl = ergebnis.Code == 0 ? Zeilen(ergebnis.Text).size() : 0;
    if (anzahl > 1)
        throw plattform::UngueltigeOperation("Stand " + s + " ist mehrdeutig (" + std::to_string(anzahl) +
                                             " Objekte) – bitte mehr Zeichen oder den vollen Hash angeben.");
    throw nichtDa;
}

// Takes the lock without a stop token, so the clean-up still happens when the helper is stopping.
void Bauausfuehrer::AufraeumenAsync(const std::filesystem::path& repo, const std::filesystem::path& ordner) {
    auto& sperre = Sperre(repo);
    sperre.Nimm();
    Einzelsperre::Halter halter(sperre);
    AufraeumenOhneSperreAsync(repo, ordner);
}

// Expects the repository's lock to be held. A git command that fails does not stop the later
// steps, so it also serves when there is no worktree yet, as at the start of
// WorktreeOhneSperreAsync. The git calls get empty stop tokens and cannot be cancelled.
void Bauausfuehrer::AufraeumenOhneSperreAsync(const std::filesystem::path& repo,
                                              const std::filesystem::path& ordner) const {
    // A locked worktree (one being made when its run was killed) needs the lock lifted, or the
    // force given twice, before it goes.
    Git(repo, {"worktree", "unlock", ordner.string()}, {});
    try {
        GitAsync(repo, {}, {"worktree", "remove", "--force", "--force", ordner.string()});
    } catch (const plattform::UngueltigeOperation&) {
    }
    // Takes away what git left or did not know as a worktree. This has to come before the prune,
    // which drops only records whose folder is gone.
    std::error_code fehler;
    if (std::filesystem::exists(ordner, fehler)) std::filesystem::remove_all(ordner, fehler);
    try {
        GitAsync(repo, {}, {"worktree", "prune"});
    } catch (const plattform::UngueltigeOperation&) {
    }
}

// The same repository gets the same folder each time, so the worktree can be reused. The first 6
// bytes of the path's hash give a name of 12 hex digits, and upper case makes spellings of the
// path that differ only in case meet.
fs::path Bauausfuehrer::Pruefordner(const fs::path& repo) {
    auto digest = plattform::Sha256(plattform::AlsBytes(Text::Gross(Vollpfad(repo))));
    digest.resize(6);
    return plattform::Privattemp::Wurzel() / "steuerhof-pruefung" / Text::Gross(Hex(digest));
}

// Supplies a folder holding origin's state of just the folders the catalogue names. Without a
// repository the result is empty; with no folders named, or after a reported failure, it is the
// repository's own working folder.
std::optional<fs::path> Bauausfuehrer::PruefOrdnerAsync(const modell::Werkzeugkatalog& katalog,
                                                        const std::optional<fs::path>& repo, std::stop_token stop) {
    if (!repo) return std::nullopt;
    auto ordner = modell::Werkzeugpflege::RepoOrdner(katalog);
    if (ordner.empty()) return repo;
    auto meldung = [&](const plattform::Fehler& e) {
        Fehlermeldung(std::string("Prüfordner vom Stand auf origin: ") + e.Meldung() + " – prüfe im Arbeitsordner.");
        return repo;
    };
    fs::path pruef;
    try {
        pruef = Pruefordner(*repo);
    } catch (const plattform::UngueltigeOperation& e) {
        return meldung(e);
    } catch (const plattform::EinAusgabeFehler& e) {
        return meldung(e);
    }
    // Taken outside the try block, so an error while waiting for the lock goes to the caller and
    // does not lead to the fallback.
    auto& sperre = Sperre(*repo);
    sperre.Nimm(stop);
    Einzelsperre::Halter halter(sperre);
    try {
        // No fetch happens here: the check uses origin's state as last fetched.
        auto hash = StandAufloesenAsync(*repo, "origin/HEAD", stop);
        // The first failure may come from a damaged leftover, so the folder is cleared and built
        // once more from scratch. A second failure goes to the outer handlers and ends in the
        // working folder.
        for (int versuch = 1;; ++versuch) {
            try {
                std::error_code fehler;
                // A worktree has a `.git` entry; a folder without one is a remnant and must go
                // before git can create the worktree there.
                if (!fs::exists(pruef / ".git", fehler)) {
                    if (fs::exists(pruef, fehler)) AufraeumenOhneSperreAsync(*repo, pruef);
                    fs::create_directories(pruef.parent_path(), fehler);
                    // Nothing is checked out yet, so the selection below is in place before files
                    // are written and the rest of the repository never lands on disk.
                    GitAsync(*repo, stop, {"worktree", "add", "-q", "--no-checkout", "--detach", pruef.string(), hash});
                }
                std::vector<std::string> sparse{"sparse-checkout", "set", "--cone"};
                sparse.insert(sparse.end(), ordner.begin(), ordner.end());
                // Set on every call, also for a reused folder, because the catalogue's folders may
                // have changed.
                GitAsync(pruef, stop, std::move(sparse));
                // Moves the worktree to the wanted commit, writes the selected files and discards
                // changes to tracked files left by an earlier use.
                GitAsync(pruef, stop, {"reset", "-q", "--hard", hash});
                return pruef;
            } catch (const plattform::UngueltigeOperation&) {
                if (versuch == 2) throw;
                AufraeumenOhneSperreAsync(*repo, pruef);
            }
        }
    } catch (const plattform::UngueltigeOperation& e) {
        return meldung(e);
    } catch (const plattform::EinAusgabeFehler& e) {
        return meldung(e);
    } catch (const plattform::ZugriffVerweigert& e) {
        return meldung(e);
    }
}

// Replaces only the bare name "bash"; any other program name is returned as it is.
std::string Bauausfuehrer::ProgrammAsync(std::string_view programm, const std::filesystem::path& ordner,
                                         std::stop_token stop) const {
    if (programm != "bash") return std::string(programm);
    // Git for Windows brings its own bash three folders above its exec path.
    auto ergebnis = ProzessStarter::LaufeAsync("git", {"--exec-path"}, ordner, std::move(stop));
    if (ergebnis.Code == 0) {
        std::error_code fehler;
        // For example, "C:/Program Files/Git/mingw64/libexec/git-core" leads to "C:/Program
        // Files/Git/bin/bash.exe".
        auto kandidat = std::filesystem::absolute(std::filesystem::path(std::string(Text::Getrimmt(ergebnis.Text))) /
                                                      ".." / ".." / ".." / "bin" / "bash.exe",
                                                  fehler)
                            .lexically_normal();
        if (!fehler && std::filesystem::is_regular_file(kandidat, fehler)) return kandidat.string();
    }
    // Where that file does not exist, as on systems other than Windows, the plain name remains.
    return "bash";
}

// Decides in WorktreeOhneSperreAsync whether the state may be fetched from origin directly by its
// hash.
bool Bauausfuehrer::VollerHash(std::string_view text) { return text.size() == 40 && IstHex(text); }

// Four characters is the shortest prefix git accepts; 40 is already a full hash.
bool Bauausfuehrer::KurzerHash(std::string_view text) { return text.size() >= 4 && text.size() <= 39 && IstHex(text); }

// Tells whether the path or a folder between it and the root is a symbolic link. The root itself
// is not examined. The walk compares lengths only, so the path must lie below the root: for "/w"
// and "/w/a/b" it checks "/w/a/b" and "/w/a", then stops.
bool Bauausfuehrer::HatVerweis(const std::filesystem::path& wurzel, const std::filesystem::path& pfad) {
    auto grenze = wurzel.lexically_normal().string().size();
    auto aktuell = pfad.lexically_normal();
    while (aktuell.string().size() > grenze) {
        std::error_code fehler;
        // Looks at the entry itself without following it; following would hide the link. An entry
        // that cannot be read raises an error instead of counting as no link.
        auto stand = std::filesystem::symlink_status(aktuell, fehler);
        if (fehler)
            throw plattform::EinAusgabeFehler("Die Angaben zu " + aktuell.string() +
                                              " lassen sich nicht lesen: " + fehler.message());
        if (std::filesystem::is_symlink(stand)) return true;
        auto oben = aktuell.parent_path();
        // At the top of the file system the parent is the path itself, which would otherwise loop
        // forever.
        if (oben == aktuell) break;
        aktuell = oben;
    }
    return false;
}

// Recognises a folder by the first segment below the private temporary root, ignoring case:
// "steuerhof-ki-7/src" there gives true, "steuerhof-bau-7" false. The root itself leaves an empty
// segment and gives false, as does blank text.
bool Bauausfuehrer::IstLaufordner(std::string_view ordner) {
    if (Text::IstLeer(ordner)) return false;
    try {
        // Normalised before comparing, so a path that leaves the root through ".." is judged by
        // where it ends up.
        auto voll = Vollpfad(std::filesystem::path(std::string(ordner)));
        auto temp = Vollpfad(plattform::Privattemp::Wurzel());
        if (!Text::BeginntOhneFall(voll, temp)) return false;
        std::string_view rest(voll);
        rest.remove_prefix(temp.size());
        while (!rest.empty() && (rest.front() == '/' || rest.front() == '\\')) rest.remove_prefix(1);
        // Without a further separator the position is npos, and the segment is all that remains.
        auto ende = rest.find_first_of("/\\");
        auto erstes = rest.substr(0, ende);
        return Text::BeginntOhneFall(erstes, "steuerhof-ki");
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace orvane::helfer
