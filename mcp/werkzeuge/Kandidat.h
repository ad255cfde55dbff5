#pragma once

#include <optional>
#include <string>

#include "plattform/Datensatz.h"

namespace orvane::mcp {

// A branch that might be cleaned up, with the worktree that has it checked out.
struct Kandidat {
    // Git's short ref name.
    std::string Zweig{};
    std::optional<std::string> Worktree{};

    ORVANE_DATENSATZ(Kandidat, Zweig, Worktree)
};

}  // namespace orvane::mcp
