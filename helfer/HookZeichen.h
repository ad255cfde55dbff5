#pragma once

// One agent event of the system, read from one hook post of an AI agent.

#include <memory>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Json.h"

namespace orvane::helfer {

struct HookZeichen {
    // The chat's session id (Claude Code `session_id`, Codex `thread-id`).
    std::string Sitzung{};
    // The chat's working folder; empty when the payload has none.
    std::string Ordner{};
    // "start", "eingabe", "frage", "werkzeug_vor", "werkzeug_nach", "zug_ende" or "ende".
    std::string Art{};
    // Extra data of the event (a JSON object), none when there is none. Shared: equality compares
    // the instance.
    std::shared_ptr<const plattform::JsonWert> Daten{};
    // "claude", or the kind from the hook route ("codex", "gemini", "copilot").
    std::string ChatArt{};

    ORVANE_DATENSATZ(HookZeichen, Sitzung, Ordner, Art, Daten, ChatArt)
};

}  // namespace orvane::helfer
