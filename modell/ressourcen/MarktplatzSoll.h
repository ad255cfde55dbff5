#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// A plugin marketplace that must be registered with Claude Code.
struct MarktplatzSoll {
    std::string Name{};
    // "github:" owner "/" repository, or "repo:" and a folder of the repository.
    std::string Quelle{};

    ORVANE_DATENSATZ(MarktplatzSoll, Name, Quelle)
};

}  // namespace orvane::modell
