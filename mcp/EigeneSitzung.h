#pragma once

// The agent's own session id, as Claude Code hands it to the programs it starts.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::mcp {

class EigeneSitzung {
public:
    // Reads an environment variable by name; none when unset.
    using Umgebung = std::function<std::optional<std::string>(std::string_view name)>;

    static constexpr std::string_view Variable = "CLAUDE_CODE_SESSION_ID";

    // The trimmed value of CLAUDE_CODE_SESSION_ID when it is a GUID; none otherwise. Without a
    // lookup function: ArgumentFehler naming "lies".
    static std::optional<std::string> AusUmgebung(const Umgebung& lies);
    // The process environment.
    static std::optional<std::string> Prozessumgebung(std::string_view name);
};

}  // namespace orvane::mcp
