#pragma once

// What the start-up makes of the chat's surroundings for the tool classes: the chat location
// (`ChatOrt`) and the root resolver, the folder the chat really works in.
//
// An agent starts the server in the folder where the chat was opened, but often works in another
// checkout of the same repository: a worktree made for the chat, or a folder it moved to later.
// The root resolver finds that checkout from the repository root of the chat folder and, for a
// Claude Code chat with a known session, from its transcript: the last working folder the agent
// reported (when it belongs to the same project) and the checkout its latest tool call touched.
// In the command-line mode and for other agent programs there is no transcript to read, and the
// root of the chat folder is the answer.
//
// Nothing here runs at start-up: the project, the session and the root are resolved again on
// every request of a tool (the git queries keep the project per folder).

#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "kunde/GitInfo.h"
#include "mcp/Sitzungssuche.h"
#include "mcp/werkzeuge/ChatOrt.h"

namespace orvane::mcp {

class Ortsbau {
public:
    // `ohneVerlauf`: the command-line mode or another agent program. `claudeOrdner` none: the
    // agent's configuration folder as the environment names it at each request.
    Ortsbau(std::shared_ptr<kunde::GitInfo> git, std::shared_ptr<const Sitzungssuche> sitzungen, std::string rechner,
            std::string ordner, bool ohneVerlauf, std::optional<std::filesystem::path> claudeOrdner = std::nullopt);

    // The chat location; its resolvers share the git queries and the session lookup.
    ChatOrt Ort() const;
    // A root resolver of its own; all of them behave alike.
    Wurzelquelle Wurzel() const;
    // The chat's working root, or none outside a repository.
    std::optional<std::string> WurzelAsync(std::stop_token stop = {}) const;

private:
    std::shared_ptr<kunde::GitInfo> git_;
    std::shared_ptr<const Sitzungssuche> sitzungen_;
    std::string rechner_;
    std::string ordner_;
    bool ohneVerlauf_;
    std::optional<std::filesystem::path> claudeOrdner_;
};

}  // namespace orvane::mcp
