#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One AI chat running on the reporting computer.
struct LaufendeSitzung {
    std::string SitzungsId{};
    // "idle", "busy", "laeuft", "unbekannt" or another status text of the chat.
    std::string Status{};
    // The chat's name, at most 200 characters.
    std::optional<std::string> Titel{};

    ORVANE_DATENSATZ(LaufendeSitzung, SitzungsId, Status, Titel)
};

}  // namespace orvane::modell
