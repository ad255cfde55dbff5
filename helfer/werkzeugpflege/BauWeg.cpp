/*
 * Builds a tool from the newest origin commit that touched its project and manages the built
 * version folders. CommitAsync fetches and yields hash and version, which NeuesteAsync reports and
 * InstallierenAsync builds. The build goes through a temporary worktree and a ".teil" folder that
 * is renamed only once the program is in it. Cleanup runs after success and failure alike, and
 * only then is a stored error thrown again.
 */
#include "helfer/werkzeugpflege/BauWeg.h"

#include "helfer/werkzeugwege/Fassungsordner.h"
#include "helfer/werkzeugwege/Werkzeugarchiv.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Privattemp.h"
#include "plattform/Text.h"

#include <exception>

namespace orvane::helfer {

namespace fs = std::filesystem;
using plattform::Text;
using werkzeugwege::Fassungsordner;
using werkzeugwege::Werkzeugarchiv;

namespace {

// Four random bytes give eight hex digits, a byte 0x3f becoming "3f". They keep the worktree
// folders of separate builds apart.
std::string ZufallsKennung() {
    static constexpr char Ziffern[] = "0123456789abcdef";
    std::string text;
    for (const auto b : plattform::Zufall::Ziehe(4)) {
        text += Ziffern[b >> 4];
        text += Ziffern[b & 15];
    }
    return text;
}

}  // namespace

// The root is made absolute because git and dotnet are started in other working directories, where
// a relative output path would point elsewhere.
BauWeg::BauWeg(Starter starter, RepoFinder repo, fs::path wurzel, modell::WerkzeugBau bau, ProgrammFinder finder)
    : starter_(std::move(starter)),
      repo_(std::move(repo)),
      wurzel_(fs::absolute(std::move(wurzel)).lexically_normal()),
      bau_(std::move(bau)),
      finder_(std::move(finder)) {
    if (!starter_) starter_ = &ProzessStarter::LaufeAsync;
}

// Backslashes are turned first so that both spellings work: "a\b\c.csproj" gives "a/b". A project
// without a folder gives an empty string.
std::string BauWeg::ProjektOrdner() const {
    std::string projekt = bau_.Projekt;
    for (char& c : projekt)
        if (c == '\\') c = '/';
    const auto schnitt = projekt.rfind('/');
    return schnitt == std::string::npos ? std::string() : projekt.substr(0, schnitt);
}

// Programs on this system carry no ending.
fs::path BauWeg::Programm(std::string_view fassung) const { return wurzel_ / std::string(fassung) / bau_.Programm; }

// Leading zeros vanish because the parts are numbers: 00:05 ends in ".5". Seconds are dropped, so
// two commits within the same minute share one version.
std::string BauWeg::Fassung(std::chrono::sys_seconds zeit) {
    const auto tag = std::chrono::floor<std::chrono::days>(zeit);
    const std::chrono::year_month_day datum(tag);
    const std::chrono::hh_mm_ss uhr(zeit - tag);
    return std::to_string(static_cast<int>(datum.year())) + "." +
           std::to_string(static_cast<unsigned>(datum.month()) * 100 + static_cast<unsigned>(datum.day())) + "." +
           std::to_string(uhr.hours().count() * 100 + uhr.minutes().count());
}

std::string BauWeg::Letzte(std::string_view text) {
    std::string letzte;
    for (const auto zeile : Text::Teile(text, '\n'))
        if (const auto t = Text::Getrimmt(zeile); !t.empty()) letzte = std::string(t);
    return letzte;
}

// When the finder is absent or finds nothing, the bare name is passed on to the starter.
std::string BauWeg::Programmname(std::string_view programm) const {
    std::string gefunden = finder_ ? finder_(programm) : std::string();
    return gefunden.empty() ? std::string(programm) : gefunden;
}

Prozessausgabe BauWeg::GitAsync(const fs::path& ordner, std::stop_token stop, std::vector<std::string> argumente) const {
    argumente.insert(argumente.begin(), {"-C", ordner.string()});
    return starter_(Programmname("git"), argumente, ordner, std::move(stop));
}

std::optional<std::pair<std::string, std::string>> BauWeg::CommitAsync(std::stop_token stop) const {
    const auto repo = repo_ ? repo_() : std::nullopt;
    if (!repo) return std::nullopt;
    // The exit code is not looked at. If the fetch fails, for instance offline, the log below
    // answers from what was fetched earlier.
    GitAsync(*repo, stop, {"fetch", "-q", "origin"});
    const auto log = GitAsync(*repo, stop, {"log", "-1", "--format=%H %ct", "origin/HEAD", "--", ProjektOrdner()});
    if (log.Code != 0) return std::nullopt;
    const auto teile = Text::Teile(Text::Getrimmt(log.Text), ' ');
    // A log without a matching commit prints nothing yet still exits with 0, so the shape is
    // checked too: a hash of 40 characters and the commit time in seconds.
    if (teile.size() != 2 || teile[0].size() != 40) return std::nullopt;
    const auto sekunden = Text::LiesGanzzahl(teile[1]);
    if (!sekunden) return std::nullopt;
    return std::pair{std::string(teile[0]), Fassung(std::chrono::sys_seconds(std::chrono::seconds(*sekunden)))};
}

std::optional<std::string> BauWeg::NeuesteAsync(std::stop_token stop) const {
    const auto commit = CommitAsync(std::move(stop));
    if (!commit) return std::nullopt;
    return commit->second;
}

std::vector<modell::WerkzeugFassung> BauWeg::Installiert() const {
    std::vector<modell::WerkzeugFassung> liste;
    std::error_code fehler;
    for (auto& name : Fassungsordner::Namen(wurzel_))
        if (fs::is_regular_file(Programm(name), fehler))
            liste.push_back({.Fassung = name, .Steuerhof = true, .Pfad = Programm(name).string()});
    return liste;
}

std::string BauWeg::InstallierenAsync(std::string_view fassung, std::stop_token stop) const {
    const auto repo = repo_ ? repo_() : std::nullopt;
    if (!repo) throw plattform::UngueltigeOperation("Kein Repo auf diesem Rechner – der Weg bau braucht eines.");
    const auto commit = CommitAsync(stop);
    if (!commit) throw plattform::UngueltigeOperation(bau_.Projekt + ": kein Commit auf origin gefunden.");
    const std::string hash = commit->first;
    const std::string f = commit->second;
    // Checked against the version just computed, so a version number that was current earlier is
    // refused once a newer commit is on origin.
    if (fassung != "neueste" && fassung != f)
        throw plattform::UngueltigeOperation(bau_.Programm + ": nur die neueste Fassung (" + f + ") lässt sich bauen.");
    const fs::path ziel = Werkzeugarchiv::Unterordner(wurzel_, f);
    std::error_code fehler;
    if (fs::is_regular_file(Programm(f), fehler)) return Fassungsordner::SchonInstalliert(bau_.Programm, f, ziel);
    const fs::path arbeit = plattform::Privattemp::Wurzel() / ("steuerhof-bau-" + ZufallsKennung());
    // The name is extended rather than a subfolder added, so the build folder lies beside the
    // target and the later rename stays within one directory.
    fs::path teil = ziel;
    teil += ".teil";

    const auto starte = [&](auto&& lauf) {
        try {
            return lauf();
        } catch (const plattform::EinAusgabeFehler& e) {
            // The original error stays nested inside, so the system's reason is not lost.
            std::throw_with_nested(plattform::UngueltigeOperation(std::string("dotnet oder git fehlt: ") + e.what()));
        }
    };
    // Holds the first error so that cleanup can run before it is thrown again at the end.
    std::exception_ptr fehlschlag;
    try {
        // Checking out the hash detached leaves the repository's own working copy and branches
        // alone, and what is built is the commit the version was named after.
        const auto worktree = starte([&] { return GitAsync(*repo, stop, {"worktree", "add", "--detach", arbeit.string(), hash}); });
        if (worktree.Code != 0)
            throw plattform::UngueltigeOperation("git worktree add: " + std::string(Text::Getrimmt(worktree.Text)));
        const auto publish = starte([&] {
            return starter_(Programmname("dotnet"),
                            {"publish", (arbeit / bau_.Projekt).string(), "-c", "Release", "-o", teil.string(), "--nologo",
                             "-v", "quiet", "-p:DebugType=none", "-p:GenerateDocumentationFile=false"},
                            arbeit, stop);
        });
        if (publish.Code != 0)
            throw plattform::UngueltigeOperation("dotnet publish " + bau_.Projekt + " endete mit " +
                                                 std::to_string(publish.Code) + ": " + Letzte(publish.Text));
        // An exit code of 0 does not show that the expected file was produced, so it is checked
        // before the folder takes its final name.
        if (!fs::is_regular_file(teil / bau_.Programm, fehler))
            throw plattform::UngueltigeOperation(bau_.Programm + " fehlt nach dem Bau.");
        fs::create_directories(wurzel_);
        fs::rename(teil, ziel);
    } catch (...) {
        fehlschlag = std::current_exception();
    }
    Werkzeugarchiv::Weg(teil);
    try {
        // The stop token is left empty on purpose of cleanup: a cancelled build must still
        // unregister its worktree. Errors here are swallowed so they cannot replace the stored
        // one, and the folder itself is deleted afterwards in case git left it behind.
        GitAsync(*repo, {}, {"worktree", "remove", "--force", arbeit.string()});
    } catch (const plattform::Fehler&) {
    }
    Werkzeugarchiv::Weg(arbeit);
    if (fehlschlag) std::rethrow_exception(fehlschlag);
    return bau_.Programm + " " + f + " gebaut nach " + ziel.string() + " (Commit " + hash.substr(0, 10) +
           ", Aufruf: " + Programm(f).string() + ").";
}

std::string BauWeg::Entfernen(std::string_view fassung) const {
    return Fassungsordner::Entferne(wurzel_, bau_.Programm, fassung);
}

}  // namespace orvane::helfer
