#pragma once

// Where the key's repositories lie on this computer and which build rules they declare. The
// search looks for git working copies below the usual folders and matches their origin against
// the key's projects; the rules are read from the committed state of the origin's default branch
// (with git), else from the working copy. Everything runs synchronously on the caller's thread.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "einrichtung/Ordnerebenen.h"

namespace orvane::einrichtung {

class RepoSuche {
public:
    // A folder's origin address, or null.
    using OriginLeser = std::function<std::optional<std::string>(const std::string& ordner)>;
    // A folder's build-rule text, or null.
    using TextLeser = std::function<std::optional<std::string>(const std::string& ordner)>;

    // How long the git call of `AusOrigin` may take.
    static constexpr int GitFristMs = 5000;

    // home, home/source/repos, home/Documents/GitHub, home/src, home/GitHub; on Windows also
    // "GitHub" at the root of every fixed drive whose root exists.
    static std::vector<std::string> StandardWurzeln(int systemart, const std::string& heim);
    // The folder, then depth-first its subfolders not starting with "." down to `tiefe` levels.
    static Ordnerebenen Ebenen(const std::string& ordner, int tiefe);
    // Project name (as given) -> the first working copy whose origin names it (letter case
    // ignored), searching each existing root two levels deep. An empty
    // `originVon` is an argument error.
    static std::map<std::string, std::string> Vorschlaege(const std::vector<std::string>& projekte,
                                                          const std::vector<std::string>& wurzeln,
                                                          const OriginLeser& originVon);
    // The url of [remote "origin"] in the working copy's git configuration.
    static std::optional<std::string> Origin(const std::string& ordner);
    // folder/.git, or for a linked worktree the shared git folder it names.
    static std::optional<std::string> GitOrdner(const std::string& ordner);
    // The names of the rules for this system, without duplicates, in the order first seen. A null
    // reader means `AusOrigin`; a folder without text falls back to its working-copy file.
    static std::vector<std::string> Vorschriften(const std::vector<std::string>& repoOrdner,
                                                 const TextLeser& leser = {});
    // "git -C <folder> show origin/HEAD:steuerhof-vorschriften.json"; null when git is missing,
    // fails, prints nothing or takes longer than `GitFristMs`.
    static std::optional<std::string> AusOrigin(const std::string& ordner);
};

}  // namespace orvane::einrichtung
