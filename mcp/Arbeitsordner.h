#pragma once

// The agent's transcript of a chat, read from its end: the last working folder the agent
// reported, the folder it touched last with a tool, and the context size of its last answer.
//
// A transcript is one JSON object per line, in "<config>/projects/<any>/<session>.jsonl". Only
// its last 256 KiB are read, however long the chat; when the file is longer, the first line of
// that window is cut and not used. Lines are picked by a plain text search for a quoted marker
// ("cwd", "tool_use", "usage" with "assistant") before any JSON parsing, and the search stops at
// the first hit from the end. The agent may go on writing the file while it is read.
//
// Folders are compared with transcript text in their match forms: lower case, "/" as separator,
// no trailing separator, and for a drive path also the "/c/..." form. A form counts only when it
// is followed by the end of the line or by a blank, a quotation mark, "&", an apostrophe, "/" or
// ";", so that C:\Dev\Repo2 does not count as C:\Dev\Repo.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::mcp {

class Arbeitsordner {
public:
    static constexpr std::uint64_t Fenster = 262'144;

    // CLAUDE_CONFIG_DIR when set and not empty, else ".claude" in the profile folder.
    static std::filesystem::path ClaudeOrdner();
    // The session's transcript; none for an id that is no GUID, a missing "projects" folder or a
    // failure while listing.
    static std::optional<std::filesystem::path> Verlauf(const std::optional<std::string>& sitzung,
                                                        const std::filesystem::path& claudeOrdner);
    // The last reported working folder that still exists. A failure to read passes on.
    static std::optional<std::string> LetzterOrdner(const std::filesystem::path& verlauf);
    // The folder of the repository the chat works in, among the root and its worktrees, by the
    // transcript's tool calls.
    static std::string Waehle(const std::string& wurzel, const std::vector<std::string>& worktrees,
                              const std::optional<std::filesystem::path>& verlauf);
    // The candidate named in the latest tool call; none also when the file cannot be read.
    static std::optional<std::string> ZuletztGenannt(const std::filesystem::path& verlauf,
                                                     const std::vector<std::string>& kandidaten);
    // The context size of the last model answer that has one; none also when the file cannot be
    // read.
    static std::optional<std::int64_t> LetzterKontext(const std::filesystem::path& verlauf);
    // The same, letting read failures pass.
    static std::optional<std::int64_t> Kontext(const std::filesystem::path& verlauf);

    static std::vector<std::string> Formen(std::string_view ordner);
    static bool Enthaelt(std::string_view zeile, std::string_view form);
    // The same folder: a trailing separator removed from both, letter case ignored.
    static bool Gleich(std::string_view a, std::string_view b);
    // "/c/Dev/Repo" to "C:\Dev\Repo" when `windows` is set; other paths unchanged.
    static std::string WindowsPfad(std::string_view pfad, bool windows);
    // The lines of the read window, last line first. EinAusgabeFehler or ZugriffVerweigert when
    // the file cannot be read.
    static std::vector<std::string> ZeilenVonHinten(const std::filesystem::path& datei);
};

}  // namespace orvane::mcp
