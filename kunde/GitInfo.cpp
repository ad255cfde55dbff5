/*
 * Every query ends in one git child process started by GitTextAsync; GitAsync cuts its output to
 * one line, while the worktree list needs the whole text. The project and branch queries look in
 * their cache first and store what git answered, a none included. The hook set-up passes a chain
 * of checks, from the cheap ones to those that read the repository, and writes only at the end.
 * One mutex guards the three caches and is held just for the map access, not while git runs.
 */
#include "kunde/GitInfo.h"

#include <system_error>
#include <utility>

#include "modell/arbeit/Projektname.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"

namespace orvane::kunde {

namespace {

// Git prints paths with forward slashes on Windows too, so they are converted before they are
// compared or split; where the separator already is a slash, the conversion changes nothing.
constexpr char Trenner = static_cast<char>(std::filesystem::path::preferred_separator);
constexpr std::string_view AlterHookOrdner = "seitwerk/tools/githooks";

// The size check keeps a lone "/" whole, so the root folder does not become an empty path.
std::string OhneEndtrenner(std::string pfad) {
    while (pfad.size() > 1 && (pfad.back() == Trenner || pfad.back() == '/')) pfad.pop_back();
    return pfad;
}

std::string MitSystemtrenner(std::string pfad) {
    for (auto& c : pfad)
        if (c == '/') c = Trenner;
    return pfad;
}

}  // namespace

// The clock is held by reference, so one that is passed in must outlive this object.
GitInfo::GitInfo(ProjektFrage eigenesProjekt, plattform::Uhr* uhr)
    : eigenesProjekt_(std::move(eigenesProjekt)), uhr_(uhr ? *uhr : plattform::Uhr::System()) {}

std::optional<std::string> GitInfo::GitTextAsync(const std::string& ordner, std::chrono::milliseconds zeitlimit,
                                                 const std::vector<std::string>& argumente, std::stop_token stop) {
    std::error_code fehler;
    // Git ignores an empty -C and would answer for the current directory of this process. The
    // error_code form of is_directory returns false for an unreadable path instead of throwing.
    if (ordner.empty() || !std::filesystem::is_directory(ordner, fehler)) return std::nullopt;
    // A credential prompt must not wait for a terminal that is not there.
    plattform::ProzessAufruf aufruf{
        .Programm = "git", .Umgebung = {{"GIT_TERMINAL_PROMPT", std::string("0")}}, .Zeitlimit = zeitlimit};
    aufruf.Argumente.reserve(argumente.size() + 2);
    aufruf.Argumente.push_back("-C");
    aufruf.Argumente.push_back(ordner);
    aufruf.Argumente.insert(aufruf.Argumente.end(), argumente.begin(), argumente.end());
    plattform::ProzessErgebnis ergebnis;
    try {
        // On a time-out the runner ends git's whole process group before it returns.
        ergebnis = plattform::Prozess::Laufe(aufruf, stop);
    } catch (const plattform::EinAusgabeFehler&) {
        return std::nullopt;  // git missing or not startable
    }
    // Cancellation raises instead of giving none; otherwise ProjektAsync would store the none of
    // an aborted query for the whole run.
    if (ergebnis.Abgebrochen) throw plattform::AbbruchFehler("Die Git-Abfrage wurde abgebrochen.");
    if (ergebnis.ZeitUeberschritten || ergebnis.Code != 0) return std::nullopt;
    return std::move(ergebnis.Ausgabe);
}

std::optional<std::string> GitInfo::GitAsync(const std::string& ordner, const std::vector<std::string>& argumente,
                                             std::stop_token stop) {
    auto text = GitTextAsync(ordner, Zeitlimit, argumente, std::move(stop));
    if (!text) return std::nullopt;
    std::string_view zeile(*text);
    if (auto ende = zeile.find('\n'); ende != std::string_view::npos) zeile = zeile.substr(0, ende);
    return std::string(plattform::Text::Getrimmt(zeile));
}

std::optional<std::string> GitInfo::ProjektAsync(const std::string& ordner, std::stop_token stop) {
    if (plattform::Text::IstLeer(ordner)) return std::nullopt;
    {
        // The lock ends before git starts, because a slow git would otherwise hold up queries for
        // all other folders.
        std::lock_guard sperre(mutex_);
        if (auto it = projekte_.find(ordner); it != projekte_.end()) return it->second;
    }
    auto projekt = modell::Projektname::AusRemote(GitAsync(ordner, {"remote", "get-url", "origin"}, std::move(stop)));
    std::lock_guard sperre(mutex_);
    projekte_.insert_or_assign(ordner, projekt);
    return projekt;
}

std::optional<std::string> GitInfo::ZweigAsync(const std::string& ordner, std::stop_token stop) {
    if (plattform::Text::IstLeer(ordner)) return std::nullopt;
    {
        std::lock_guard sperre(mutex_);
        if (auto it = zweige_.find(ordner); it != zweige_.end() && uhr_.Monoton() - it->second.Gelesen < ZweigGueltig)
            return it->second.Zweig;
    }
    auto zweig = GitAsync(ordner, {"branch", "--show-current"}, std::move(stop));
    // On a detached head git exits with 0 and prints nothing, which arrives as an empty string and
    // not as none.
    if (zweig && zweig->empty()) zweig.reset();
    std::lock_guard sperre(mutex_);
    // The age counts from the end of the git call. An entry aged 29 seconds is still used, one
    // aged 30 is read again.
    zweige_.insert_or_assign(ordner, Zweigeintrag{zweig, uhr_.Monoton()});
    return zweig;
}

bool GitInfo::HooksEinrichtenAsync(const std::string& ordner, std::stop_token stop) {
    if (plattform::Text::IstLeer(ordner)) return false;
    {
        // Marked before git runs, so that two simultaneous calls for one folder set it up once.
        std::lock_guard sperre(mutex_);
        // The block must end before ProjektAsync is called: it locks the same mutex, which is not
        // recursive.
        if (!hooksVersucht_.insert(ordner).second) return false;
    }
    // Only the operator's own repositories: the hook folder's code runs at the next commit.
    const auto projekt = ProjektAsync(ordner, stop);
    if (!projekt || !eigenesProjekt_ || !eigenesProjekt_(*projekt)) return false;

    // For "/r/app/.git" the parent is "/r/app". A trailing separator has to go first, since
    // parent_path of "/r/app/.git/" would only be "/r/app/.git".
    const auto gemeinsam = GitAsync(ordner, {"rev-parse", "--path-format=absolute", "--git-common-dir"}, stop);
    if (!gemeinsam || gemeinsam->empty()) return false;
    // The parent of the common git folder is the main working tree, also for a linked worktree.
    const auto wurzel = std::filesystem::path(OhneEndtrenner(MitSystemtrenner(*gemeinsam))).parent_path();
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(wurzel / ".githooks" / "pre-commit", fehler)) return false;

    // For an unset key git exits with 1, so the value is none, which HooksErsetzen accepts as
    // replaceable.
    const auto bisher = GitAsync(ordner, {"config", "--local", "--get", "core.hooksPath"}, stop);
    if (!HooksErsetzen(bisher)) return false;
    // A successful write prints nothing, so success shows as an empty string that is present, not
    // as text.
    return GitAsync(ordner, {"config", "--local", "core.hooksPath", ".githooks"}, std::move(stop)).has_value();
}

bool GitInfo::HooksErsetzen(const std::optional<std::string>& wert) {
    if (plattform::Text::IstNullOderLeer(wert)) return true;
    // Separators are unified first, so "D:\src\Seitwerk\tools\githooks\" counts as the old folder
    // and ".githooks/" as the current one.
    std::string pfad = *wert;
    for (auto& c : pfad)
        if (c == '\\') c = '/';
    while (!pfad.empty() && pfad.back() == '/') pfad.pop_back();
    if (pfad == ".githooks") return false;
    if (plattform::Text::Laenge(pfad) < AlterHookOrdner.size()) return false;
    return plattform::Text::EndetOhneFall(pfad, AlterHookOrdner);
}

std::vector<std::string> GitInfo::WorktreesAsync(const std::string& ordner, std::stop_token stop) {
    return Worktrees(GitTextAsync(ordner, Zeitlimit, {"worktree", "list", "--porcelain", "-z"}, std::move(stop)),
                     ordner);
}

std::vector<std::string> GitInfo::Worktrees(const std::optional<std::string>& porcelain, std::string_view ordner) {
    std::vector<std::string> liste;
    if (!porcelain) return liste;
    constexpr std::string_view Marke = "worktree ";
    const auto selbst = OhneEndtrenner(MitSystemtrenner(std::string(ordner)));
    std::string_view rest(*porcelain);
    // Fields end with a NUL and an empty field closes each record. With the folder "/r/a/", the
    // fields "worktree /r/a", "HEAD 1f", "", "worktree /r/b", "" give only "/r/b".
    while (!rest.empty()) {
        const auto ende = rest.find('\0');
        const auto stueck = rest.substr(0, ende);
        rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 1);
        if (!stueck.starts_with(Marke)) continue;
        auto pfad = MitSystemtrenner(std::string(stueck.substr(Marke.size())));
        if (plattform::Text::GleichOhneFall(OhneEndtrenner(pfad), selbst)) continue;
        liste.push_back(std::move(pfad));
    }
    return liste;
}

}  // namespace orvane::kunde
