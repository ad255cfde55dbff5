#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One element of the service's chat list (GET api/chats) as every reader of that list sees it:
// {"zustand": text, "chat": {"sitzungsId", "ordner", "zweig", "rechner"}, "belegung": {"aufgabe"}}.
// The helper's clean-up and the MCP server's ownership checks build their own views from it.
struct Chatlisteneintrag {
    // Never empty.
    std::string Sitzung{};
    // None when the element has no state.
    std::optional<std::string> Zustand{};
    std::optional<std::string> Ordner{};
    std::optional<std::string> Zweig{};
    // The task the chat has claimed.
    std::optional<std::string> Aufgabe{};
    // None when the list names no computer.
    std::optional<std::string> Rechner{};

    ORVANE_DATENSATZ(Chatlisteneintrag, Sitzung, Zustand, Ordner, Zweig, Aufgabe, Rechner)
};

}  // namespace orvane::modell
