#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// Where an AI order runs: computer, agent, model (null: the agent's default) and effort, with the
// German reason for the choice.
struct KiZuweisung {
    std::string Rechner{};
    std::string Ki{};
    std::optional<std::string> Modell{};
    std::optional<std::string> Aufwand{};
    std::string Grund{};

    ORVANE_DATENSATZ(KiZuweisung, Rechner, Ki, Modell, Aufwand, Grund)
};

}  // namespace orvane::modell
