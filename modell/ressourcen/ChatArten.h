#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::modell {

// The agent kinds other than Claude Code that several programs accept.
class ChatArten {
public:
    static constexpr std::array<std::string_view, 3> Andere{"codex", "gemini", "copilot"};

    // Exact comparison: "Codex" and "claude" are no other kind.
    static bool IstAndere(const std::optional<std::string>& art);
};

}  // namespace orvane::modell
