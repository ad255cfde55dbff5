#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// Triggers a branch review.
struct ZweigreviewAnstoss {
    std::string Projekt{};
    std::string Kennung{};
    // When not the task's known branch.
    std::optional<std::string> Zweig{};
    // When not the branch tip.
    std::optional<std::string> Commit{};

    ORVANE_DATENSATZ(ZweigreviewAnstoss, Projekt, Kennung, Zweig, Commit)
};

}  // namespace orvane::modell
