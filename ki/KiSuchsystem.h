#pragma once

// How agent programs are looked for on one kind of system: one row of a small table. The row of
// the running system is the default; tests run every row against temporary folder trees.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::ki {

// Reads an environment variable; the default reads this process's environment.
using KiUmgebung = std::function<std::optional<std::string>(std::string_view name)>;

struct KiSuchsystem {
    // Separator of the entries of PATH.
    char ListenTrenner = ':';
    // Appended to a program's name to get its file name.
    std::string Endung{};
    // File name of node, which runs programs installed only as global npm packages.
    std::string Node{};
    // Folders compared without regard to letter case when duplicates are dropped.
    bool OrdnerOhneFall = false;
    // Only files with an execute permission count as programs.
    bool NurAusfuehrbare = false;
    // The folder that holds the global npm packages (node_modules).
    std::function<std::filesystem::path(const KiUmgebung&)> NpmOrdner{};

    // Roaming application data\npm\node_modules, ";", ".exe", "node.exe", case-insensitive.
    static const KiSuchsystem& Windows();
    // lib/node_modules below NPM_CONFIG_PREFIX or /usr/local, ":", executables, "node", exact.
    static const KiSuchsystem& Linux();
    static const KiSuchsystem& Aktuell();

    static std::optional<std::string> ProzessUmgebung(std::string_view name);

    bool IstProgramm(const std::filesystem::path& datei) const;
    bool GleicherOrdner(std::string_view a, std::string_view b) const;
};

}  // namespace orvane::ki
