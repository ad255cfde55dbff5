/*
 * Turns git's answers into the folders a chat may work in. WurzelAsync is the base for
 * ImSelbenRepoAsync, which also compares the projects of two folders through the caller's GitInfo
 * object. IstWorktree and Bevorzugt look at the file system alone and start no git process.
 */
#include "mcp/Arbeitswurzel.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "plattform/Fehler.h"

namespace orvane::mcp {

std::optional<std::string> Arbeitswurzel::WurzelAsync(const std::string& ordner, std::stop_token stop) {
    auto wurzel = kunde::GitInfo::GitAsync(ordner, {"rev-parse", "--show-toplevel"}, std::move(stop));
    if (!wurzel) return std::nullopt;
    // git writes "/" on every system.
    constexpr char Trenner = static_cast<char>(std::filesystem::path::preferred_separator);
    for (auto& c : *wurzel)
        if (c == '/') c = Trenner;
    return wurzel;
}

std::vector<std::string> Arbeitswurzel::AlleWorktreesAsync(const std::string& ordner, std::stop_token stop) {
    // An empty folder matches no entry, so the list keeps the main checkout and `ordner` itself.
    return kunde::GitInfo::Worktrees(
        kunde::GitInfo::GitTextAsync(ordner, kunde::GitInfo::Zeitlimit, {"worktree", "list", "--porcelain", "-z"},
                                     std::move(stop)),
        {});
}

std::optional<std::string> Arbeitswurzel::ImSelbenRepoAsync(kunde::GitInfo* git, const std::string& referenz,
                                                            const std::string& ordner, std::stop_token stop) {
    if (!git) throw plattform::ArgumentFehler("git: Das Git-Abfrageobjekt fehlt.");
    std::error_code fehler;
    if (!std::filesystem::is_directory(ordner, fehler)) return std::nullopt;
    // `stop` is copied here because the project queries below need it too.
    auto wurzel = WurzelAsync(ordner, stop);
    if (!wurzel) return std::nullopt;
    const auto projekt = git->ProjektAsync(referenz, stop);
    if (!projekt) return std::nullopt;
    // `projekt` is known to be set here, so an unknown project of `ordner` counts as a difference
    // and two unknown ones never match.
    if (git->ProjektAsync(ordner, stop) != projekt) return std::nullopt;
    return wurzel;
}

bool Arbeitswurzel::IstWorktree(std::string_view ordner) {
    std::error_code fehler;
    return std::filesystem::is_regular_file(std::filesystem::path(ordner) / ".git", fehler);
}

std::string Arbeitswurzel::Bevorzugt(const std::string& wurzel, const std::optional<std::string>& kandidat) {
    if (!kandidat) return wurzel;
    // With a worktree as root, only another worktree replaces it; with a main checkout as root,
    // any candidate does.
    if (!IstWorktree(*kandidat) && IstWorktree(wurzel)) return wurzel;
    return *kandidat;
}

}  // namespace orvane::mcp
