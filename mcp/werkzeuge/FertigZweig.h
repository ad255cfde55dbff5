#pragma once

// Whether a finished task's branch goes to review, decided from the branch's own commits
// ("git log --format=%h %s origin/main..HEAD"; none when git failed).

#include <optional>
#include <string>
#include <string_view>

namespace orvane::mcp {

class FertigZweig {
public:
    struct Entscheid {
        bool MitZweig = false;
        std::optional<std::string> Hinweis{};
        // When set the close is refused and this is the answer.
        std::optional<std::string> Fehler{};
    };

    static Entscheid Entscheide(std::string_view kennung, std::string_view zweig, bool ohneZweig,
                                const std::optional<std::string>& log);
};

}  // namespace orvane::mcp
