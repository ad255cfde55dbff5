#pragma once

// The local file store that the MCP server's store tools and the helper's file courier share;
// both compute the same paths here. The central service only knows which computer holds which
// file; the bytes stay on the computers.
//
// Layout below the root (the settings' `ablage`, else settings folder / ablage):
//
//   <project>/<key>/<file>   one stored file; in the project name "/", "\" and ":" become "_";
//                            the file name may hold "/" for sub-folders
//   _holen/<nr>.ziel         hand-over target of one transfer: UTF-8 text, the full path of the
//                            file to create from it
//
// Every path stays below the root: a key must pass the store-key rule, a file name the result-name
// rule, and a project that would name the root itself or its parent ("", ".", "..") is refused.
// A copy is written to the target + ".teil" first and renamed over the target when complete.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "kunde/HelferEinstellungen.h"

namespace orvane::kunde {

class Ablageort {
public:
    static constexpr std::size_t Puffergroesse = 81920;

    static std::filesystem::path Wurzel(const HelferEinstellungen& einstellungen);
    // ArgumentFehler "Ungültiger Schlüssel <key>." or "Ungültiges Projekt <project>.".
    static std::filesystem::path Ordner(const std::filesystem::path& wurzel, std::string_view projekt,
                                        std::string_view schluessel);
    // Also ArgumentFehler "Ungültiger Dateiname <name>.".
    static std::filesystem::path Datei(const std::filesystem::path& wurzel, std::string_view projekt,
                                       std::string_view schluessel, std::string_view datei);
    static std::filesystem::path Holauftrag(const std::filesystem::path& wurzel, std::int64_t nr);

    // SHA-256 of the file's content, lower-case hex. EinAusgabeFehler when it cannot be read.
    static std::string ShaAsync(const std::filesystem::path& datei, std::stop_token abbruch = {});
    // Copies `quelle` onto `ziel` and returns the SHA-256 of the bytes copied, hashed while they
    // are written. On failure the target is untouched and the ".teil" file removed.
    static std::string KopierenAsync(const std::filesystem::path& quelle, const std::filesystem::path& ziel,
                                     std::stop_token abbruch = {});
    // The same, but the copy replaces the target only when its digest is `erwartet` (letter case
    // ignored); otherwise the ".teil" file is removed and the target left as it was. The digest
    // of the copy either way.
    static std::string KopierenAsync(const std::filesystem::path& quelle, const std::filesystem::path& ziel,
                                     std::optional<std::string_view> erwartet, std::stop_token abbruch);
    // Removes `ordner` and its parents while they are empty, never `grenze` itself nor anything
    // that is not below it (compared by path components). A folder that cannot be removed raises
    // EinAusgabeFehler.
    static void LeereOrdnerWeg(const std::filesystem::path& ordner, const std::filesystem::path& grenze);
};

}  // namespace orvane::kunde
