#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modell/Datensatz.h"

namespace orvane::modell {

// An answer to the reporter of a report, as the agent sends it.
struct MeldungAntwortEingang {
    std::string Projekt{};
    std::string Aufgabe{};
    // At most 2000 characters by the agents' instructions, without internal names.
    std::string Text{};
    std::optional<std::string> Von{};

    ORVANE_DATENSATZ(MeldungAntwortEingang, Projekt, Aufgabe, Text, Von)

    // As the MCP server fills it: the task trimmed, the text unchanged, and as sender "chat:" with
    // the first 8 characters of the session, or the computer's name without a session.
    static MeldungAntwortEingang Fuer(std::string projekt, std::string_view aufgabe, std::string text,
                                      const std::optional<std::string>& sitzung, std::string_view rechner);
};

}  // namespace orvane::modell
