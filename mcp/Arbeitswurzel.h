#pragma once

// Choosing between the chat's repository root and another checkout of the same repository.

#include <optional>
#include <string>
#include <string_view>

namespace orvane::mcp {

class Arbeitswurzel {
public:
    // A linked checkout: the folder holds a file, not a folder, named ".git".
    static bool IstWorktree(std::string_view ordner);
    // The candidate, unless there is none, or it is a main checkout while the root is a worktree:
    // a chat made its own worktree on purpose and stays in it.
    static std::string Bevorzugt(const std::string& wurzel, const std::optional<std::string>& kandidat);
};

}  // namespace orvane::mcp
