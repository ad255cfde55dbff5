#pragma once

// The build rules file "steuerhof-vorschriften.json" at the root of a repository, and the name
// and path checks that the programs share: git states, result names, file names and the target
// path of a fetched result. Everything here is a pure function of its arguments; the callers
// read the file.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modell/bau/Bauvorschrift.h"
#include "plattform/Json.h"

namespace orvane::modell {

class Bauvorschriften {
public:
    static constexpr std::string_view Dateiname = "steuerhof-vorschriften.json";
    static constexpr std::array<std::string_view, 3> Systeme{"osx", "linux", "windows"};

    // The rules in file order. A refused file raises UngueltigeDaten with the German message of
    // the first problem in file order; nothing of it is returned.
    static std::vector<Bauvorschrift> Lies(std::string_view text);

    // The running system in the vocabulary of the rules: "windows", "osx" or "linux".
    static std::string_view EigenesSystem();

    // Whether the text may be used as a git state (branch, tag or commit).
    static bool GueltigerStand(const std::optional<std::string>& text);
    // A relative result name: at most 400 characters in at most 32 pieces separated by "/",
    // every piece a valid file name and none a ".git" folder.
    static bool GueltigerErgebnisname(const std::optional<std::string>& text);
    // A single file name of 1 to 200 characters from A-Z, a-z, 0-9, ".", "_" and "-".
    static bool GueltigerDateiname(const std::optional<std::string>& text);

    // The full path at which a fetched result is written: below the repository folder, in the
    // target folder under the result's file name, or without one under its relative name.
    // Raises UngueltigeDaten for an invalid name and for a path that would leave the repository
    // or enter its ".git" folder.
    static std::filesystem::path Zielpfad(const std::filesystem::path& repo, const std::optional<std::string>& ziel,
                                          const std::string& name);

    // Steps of the reader.
    static Bauvorschrift Eine(const plattform::JsonWert& objekt);
    static std::vector<std::string> Liste(const plattform::JsonWert& objekt, std::string_view member);
    static bool Relativ(std::string_view pfad);
};

}  // namespace orvane::modell
