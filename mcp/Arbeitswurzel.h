#pragma once

// The chat's repository as git sees it: the root of a folder, all worktrees of its repository,
// whether another folder belongs to the same project, and the choice between the chat's root and
// another checkout of the same repository.
//
// Every git call runs with the 5-second limit of the git queries; a git failure (no repository,
// git missing, the limit) answers none or an empty list.

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "kunde/GitInfo.h"

namespace orvane::mcp {

class Arbeitswurzel {
public:
    // The top-level folder of the repository that holds `ordner`, with the system's separator.
    static std::optional<std::string> WurzelAsync(const std::string& ordner, std::stop_token stop = {});
    // The folders of all worktrees of the repository, the main checkout and `ordner` included.
    static std::vector<std::string> AlleWorktreesAsync(const std::string& ordner, std::stop_token stop = {});
    // The root of `ordner` when it is an existing folder whose repository has the same origin
    // project as `referenz` (compared exactly); none otherwise, also when either project is
    // unknown. Without `git`: ArgumentFehler.
    static std::optional<std::string> ImSelbenRepoAsync(kunde::GitInfo* git, const std::string& referenz,
                                                        const std::string& ordner, std::stop_token stop = {});

    // A linked checkout: the folder holds a file, not a folder, named ".git".
    static bool IstWorktree(std::string_view ordner);
    // The candidate, unless there is none, or it is a main checkout while the root is a worktree:
    // a chat made its own worktree on purpose and stays in it.
    static std::string Bevorzugt(const std::string& wurzel, const std::optional<std::string>& kandidat);
};

}  // namespace orvane::mcp
