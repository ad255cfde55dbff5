#pragma once

// The folder tree that most tool ways keep: one folder per installed version, named by its exact
// version text, below the tool's folder.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::werkzeugwege {

struct Fassungsordner {
    // Names of the folders directly in `wurzel` that are valid versions, not "neueste" and no
    // unfinished installation (".teil"), sorted ordinally. A missing folder gives none.
    static std::vector<std::string> Namen(const std::filesystem::path& wurzel);
    // Removes the folder of `fassung` and returns the report; `name` is the tool's display name.
    static std::string Entferne(const std::filesystem::path& wurzel, std::string_view name, std::string_view fassung);
    static std::string NichtVomSteuerhof(std::string_view name, std::string_view fassung);
    static std::string SchonInstalliert(std::string_view name, std::string_view fassung,
                                        const std::filesystem::path& ordner);
    static std::string Installiert(std::string_view name, std::string_view fassung,
                                   const std::filesystem::path& ordner, const std::filesystem::path& programm);
};

}  // namespace orvane::werkzeugwege
