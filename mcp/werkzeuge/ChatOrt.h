#pragma once

// Where a chat runs, as the tool classes see it. Project and session are resolvers run on demand
// (never at start-up, never cached: every call resolves again); computer and folder are fixed at
// start.

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

namespace orvane::mcp {

using Aufloeser = std::function<std::optional<std::string>(std::stop_token stop)>;

struct ChatOrt {
    // The project of the chat folder, from its repository's origin address.
    Aufloeser Projekt{};
    // The chat's session id.
    Aufloeser Sitzung{};
    // This computer's name in the system.
    std::string Rechner{};
    // The process's working directory at start.
    std::string Ordner{};
};

// Yields the chat's working root folder, or none.
using Wurzelquelle = Aufloeser;

}  // namespace orvane::mcp
