#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// Switches branch reviews on or off for a project, an area or a task.
struct ZweigreviewSchalter {
    std::string Projekt{};
    // Null for the whole project.
    std::optional<std::string> Bereich{};
    // Null for all tasks.
    std::optional<std::string> Kennung{};
    // True switches branch reviews off.
    bool Aus = false;

    ORVANE_DATENSATZ(ZweigreviewSchalter, Projekt, Bereich, Kennung, Aus)
};

}  // namespace orvane::modell
