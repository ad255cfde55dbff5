#pragma once

// Where the results of a foreign build ordered on this computer land. The MCP server remembers
// the target folder in fremdbau/<nr>.ziel below the settings folder (<nr>: the build order's
// number in decimal); the helper's result fetcher reads it when the results arrive, places every
// result file inside it and forgets it. Content: the absolute path of the target folder as UTF-8
// without byte order mark or line break (the reader trims white space).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::kunde {

class Fremdbauziele {
public:
    static std::filesystem::path Datei(const std::filesystem::path& basis, std::int64_t nr);
    // Writes the target's absolute form, replacing an older file. EinAusgabeFehler on failure.
    static void Merken(const std::filesystem::path& basis, std::int64_t nr, const std::filesystem::path& ziel);
    // None when the file is missing, unreadable, blank or holds no absolute path.
    static std::optional<std::string> Lies(const std::optional<std::filesystem::path>& basis, std::int64_t nr);
    // Deletes the file; a missing file or a file-system error is ignored.
    static void Vergessen(const std::optional<std::filesystem::path>& basis, std::int64_t nr);
    // The absolute path of a result file inside the target folder; UngueltigeDaten
    // "<name> läge ausserhalb von <ziel>." when it would not lie strictly inside.
    static std::filesystem::path Zieldatei(const std::filesystem::path& ziel, std::string_view name);
};

}  // namespace orvane::kunde
