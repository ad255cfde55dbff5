#pragma once

// What the helper and the MCP server learn about a repository folder from the git program: the
// project (owner and repository of the origin address), the current branch, the other worktrees,
// and a one-time set-up of the repository's own hook folder.
//
// Git runs as a child process, "git -C <folder> ...", without a shell and under a time limit of
// 5 seconds. A git process that outlives its limit is ended with its whole process tree, so that
// a hanging git (a credential prompt, a lock, a slow network file system) does not pile up one
// more process on every tick. No git failure becomes an error: a missing program, a missing
// folder, a folder that is no repository, a non-zero exit code and the time limit all answer
// none, false or an empty list, which the callers read as "unknown".
//
// One instance lives for the whole run of the helper and caches per folder (folder paths compared
// ordinally ignoring letter case): the project for the whole run (none too), the branch for
// 30 seconds, and the folders whose hook set-up was tried. Two simultaneous queries for the same
// uncached folder may both run git; the later answer wins.
//
// The hook set-up points `core.hooksPath` at the repository's `.githooks` folder, which makes the
// code in that folder run at the next commit. So it is done only for repositories of the
// operator's own projects, as the `eigenesProjekt` question of the constructor knows them (the
// settings, the service's project list), never for a repository an agent merely works in.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/Text.h"
#include "plattform/Uhr.h"

namespace orvane::kunde {

class GitInfo {
public:
    static constexpr std::chrono::seconds Zeitlimit{5};
    static constexpr std::chrono::seconds ZweigGueltig{30};

    // Whether a project name is one of the operator's projects on this computer.
    using ProjektFrage = std::function<bool(const std::string& projekt)>;

    // Without `eigenesProjekt` no repository counts as the operator's and the hook set-up never
    // changes anything. `uhr` measures the age of cached branches; none: the system clock.
    explicit GitInfo(ProjektFrage eigenesProjekt = {}, plattform::Uhr* uhr = nullptr);

    // The whole standard output of "git -C <ordner> <argumente...>" when git exits with 0 within
    // `zeitlimit`; otherwise none. A folder that does not exist gives none without running git.
    static std::optional<std::string> GitTextAsync(const std::string& ordner, std::chrono::milliseconds zeitlimit,
                                                   const std::vector<std::string>& argumente,
                                                   std::stop_token stop = {});
    // The first line of the output, trimmed, with the 5-second limit; none as above.
    static std::optional<std::string> GitAsync(const std::string& ordner, const std::vector<std::string>& argumente,
                                               std::stop_token stop = {});

    // The project of the folder's origin address (`Projektname::AusRemote`), cached for the run.
    std::optional<std::string> ProjektAsync(const std::string& ordner, std::stop_token stop = {});
    // The current branch; none for a detached head or no repository. Cached for 30 seconds.
    std::optional<std::string> ZweigAsync(const std::string& ordner, std::stop_token stop = {});
    // Sets `core.hooksPath` to ".githooks" in the repository's shared configuration when the
    // repository belongs to one of the operator's projects, its main working tree has
    // `.githooks/pre-commit`, and the current value may be replaced. Each folder is tried once per
    // run, whatever the outcome; true only when this call set the value.
    bool HooksEinrichtenAsync(const std::string& ordner, std::stop_token stop = {});

    // Whether the current value of `core.hooksPath` may be replaced: unset, or the old shared
    // folder ".../seitwerk/tools/githooks" (any letter case). ".githooks" itself and every other
    // custom value stay.
    static bool HooksErsetzen(const std::optional<std::string>& wert);

    // The other worktrees of the folder's repository (the folder itself left out).
    static std::vector<std::string> WorktreesAsync(const std::string& ordner, std::stop_token stop = {});
    // The same from the output of "worktree list --porcelain -z"; none gives an empty list.
    static std::vector<std::string> Worktrees(const std::optional<std::string>& porcelain, std::string_view ordner);

private:
    struct OhneFall {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const {
            return plattform::Text::VergleicheOhneFall(a, b) < 0;
        }
    };
    struct Zweigeintrag {
        std::optional<std::string> Zweig;
        std::chrono::steady_clock::time_point Gelesen;
    };

    ProjektFrage eigenesProjekt_;
    plattform::Uhr& uhr_;
    std::mutex mutex_;
    std::map<std::string, std::optional<std::string>, OhneFall> projekte_;
    std::map<std::string, Zweigeintrag, OhneFall> zweige_;
    std::set<std::string, OhneFall> hooksVersucht_;
};

}  // namespace orvane::kunde
