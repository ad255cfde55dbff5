#pragma once

// Claude Code keeps one small JSON file per running session in its sessions folder. The helper
// reads these files to learn about a session that a hook names: its process, its state, its
// title, and whether it runs inside the desktop app.
//
// Session file (written by Claude Code; only these members are read): "pid" (32-bit integer,
// required), "sessionId" (non-empty string, required), and the optional strings "status", "name",
// "nameSource" ("hook": set through a hook answer, "derived": made up by the app) and
// "entrypoint" ("claude-desktop" for the desktop app). An optional member of another JSON kind
// counts as absent.
//
// Reading never raises: a file that cannot be read or parsed (Claude Code may be rewriting it
// right now) is no session, and a folder error ends the search with none.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "modell/Datensatz.h"

namespace orvane::kunde {

struct ClaudeSitzung {
    std::string SitzungsId{};
    std::int32_t Pid = 0;
    std::optional<std::string> Status{};
    std::optional<std::string> Name{};
    std::optional<std::string> NameQuelle{};
    std::optional<std::string> Einstieg{};

    // The session runs inside the desktop app.
    bool InDerApp() const { return Einstieg == "claude-desktop"; }

    ORVANE_DATENSATZ(ClaudeSitzung, SitzungsId, Pid, Status, Name, NameQuelle, Einstieg)
    ORVANE_BERECHNET(InDerApp())
};

class ClaudeSitzungen {
public:
    // "sessions" in `CLAUDE_CONFIG_DIR` when that is set and not empty, else in the profile's
    // ".claude".
    static std::filesystem::path Standardordner();
    static std::optional<ClaudeSitzung> Lies(const std::filesystem::path& datei);
    // The same from the file's content.
    static std::optional<ClaudeSitzung> AusText(std::string_view inhalt);
    // The session with this id (ignoring letter case) among the "*.json" files directly in the
    // folder (none: the standard folder), newest file first; the first match wins, so usually
    // only the newest few files are read.
    static std::optional<ClaudeSitzung> Finde(const std::optional<std::string>& sitzung,
                                              const std::optional<std::filesystem::path>& ordner = std::nullopt);
};

}  // namespace orvane::kunde
