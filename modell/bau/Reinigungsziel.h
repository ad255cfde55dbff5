#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One target of a clean-up order.
struct Reinigungsziel {
    // "worktree", "zweig", "ordner" or "datei", compared exactly.
    std::string Art{};
    // Absolute path of the worktree, folder or file; null for "zweig".
    std::optional<std::string> Pfad{};
    // Required for "zweig", optional for "worktree", null for "ordner" and "datei".
    std::optional<std::string> Zweig{};
    // Delete a branch only when its commits are contained in origin/main.
    bool NurInMain = true;

    ORVANE_DATENSATZ(Reinigungsziel, Art, Pfad, Zweig, NurInMain)
};

}  // namespace orvane::modell
