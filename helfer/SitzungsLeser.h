#pragma once

// Which Claude Code chats run on this computer and whether they are idle, busy or still working
// on a command, from Claude Code's session files, for the session report of the tick. Also finds
// the working folder of a session from its transcript, which resuming a chat needs.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modell/ressourcen/LaufendeSitzung.h"

namespace orvane::helfer {

class SitzungsLeser {
public:
    using Test = std::function<bool(std::int32_t pid)>;

    static constexpr std::size_t TitelHoechstens = 200;

    // `ordner` none: Claude Code's sessions folder; `lebt` none: `ProzessLebt`; `arbeit` none:
    // agent work under the process after the shared process snapshot.
    explicit SitzungsLeser(std::optional<std::filesystem::path> ordner = std::nullopt, Test lebt = {},
                           Test arbeit = {});

    // The running chats; none (not an empty list) when the sessions folder does not exist. A
    // listing or reading error ends the list with what was collected.
    std::optional<std::vector<modell::LaufendeSitzung>> Lies() const;

    // The working folder of a session: the first existing folder named by a "cwd" in the first
    // 50 lines of its transcript "<id>.jsonl" anywhere below "projects" of the configuration
    // folder (none: the parent of Claude Code's sessions folder). None for an id that is no GUID.
    static std::optional<std::string> OrdnerDerSitzung(
        std::string_view sitzung, const std::optional<std::filesystem::path>& konfiguration = std::nullopt);

    static bool ProzessLebt(std::int32_t pid);
    // The forms "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", 32 hex digits, and the first one in braces
    // or parentheses; blanks around them allowed.
    static bool IstGuid(std::string_view text);

private:
    std::filesystem::path ordner_;
    Test lebt_;
    Test arbeit_;
};

}  // namespace orvane::helfer
