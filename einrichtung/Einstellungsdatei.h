#pragma once

// The setup program's reader and writer of the settings file "steuerhof.json". It treats the file
// as a free JSON object: it replaces the members it owns ("dienst", "schluessel", "rechner",
// "repos", "bauen") in place, adds missing ones at the end in that order, and keeps every other
// member where it stands, the helper's own among them.
//
// The file holds the computer's key, so the new content goes into "<file>.neu", created fresh
// with owner-only access before a byte is written, and is then renamed over the file. A file that
// cannot be read as a JSON object is copied to "<file>.unlesbar" (owner-only) before a write
// replaces it, so its members are not lost without a trace.
//
// Written form: UTF-8 without byte-order mark, two spaces per level, "\n", only quotation mark,
// backslash and control characters escaped.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/Json.h"

namespace orvane::einrichtung {

class Einstellungsdatei {
public:
    // Project name to repository folder (or null).
    using Repos = std::map<std::string, std::optional<std::string>>;

    // No settings file comes near this; a larger one is refused as unreadable.
    static constexpr std::size_t GroessteDatei = 1024 * 1024;

    // The file's object; an empty object when the file is missing, is no strict JSON or its top
    // level is no object. Errors reading an existing file raise EinAusgabeFehler, and so does
    // anything at the path that is not a regular file (a FIFO, a device, a folder) or is larger
    // than `GroessteDatei`; a write replaces the former unread and refuses the latter.
    static plattform::JsonWert Lies(const std::filesystem::path& pfad);
    // The same for a file's text (a byte-order mark is skipped).
    static plattform::JsonWert AusText(std::string_view text);

    // Sets the owned members and replaces the file. `repos`: null leaves "repos", empty removes
    // it. `alle` writes "bauen": "alle"; otherwise `bauen` null leaves it, empty removes it.
    static void Schreibe(const std::filesystem::path& pfad, const std::optional<std::string>& dienst,
                         const std::optional<std::string>& schluessel, const std::optional<std::string>& rechner,
                         const std::optional<Repos>& repos, const std::optional<std::vector<std::string>>& bauen,
                         bool alle);

    // Readable and writable by the owner only.
    static void NurBenutzer(const std::filesystem::path& pfad);
};

}  // namespace orvane::einrichtung
