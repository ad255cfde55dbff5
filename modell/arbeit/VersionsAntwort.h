#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/VersionsArt.h"

namespace orvane::modell {

// The version management's answer to a registration or a step.
struct VersionsAntwort {
    VersionsArt Art{};
    // The service's explanation, shown to the chat.
    std::string Text{};
    // With Bauen the number to set.
    std::optional<std::string> Nummer{};
    std::optional<std::string> Chat{};
    // With Mitfahren and Warten: the task on which the sender's task waits.
    std::optional<std::string> Warteaufgabe{};

    ORVANE_DATENSATZ(VersionsAntwort, Art, Text, Nummer, Chat, Warteaufgabe)
};

}  // namespace orvane::modell
