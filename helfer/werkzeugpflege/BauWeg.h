#pragma once

// The tool way for tools built on this computer from a .NET project in a repository it holds.
// There is only ever one version to have: the one of the newest commit on origin's default branch
// that touched the project's folder, named after the commit time in UTC (year, month × 100 + day,
// hour × 100 + minute: 2025-03-05 07:04 gives 2025.305.704). It is built with `dotnet publish`
// from a temporary detached git worktree into "<version>.teil", which moves into place when the
// program is in it. Whatever happens, the worktree is removed and unregistered afterwards.

#include "helfer/auftraege/ProzessStarter.h"
#include "helfer/werkzeugwege/IWerkzeugWeg.h"
#include "modell/ressourcen/WerkzeugBau.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

namespace orvane::helfer {

class BauWeg : public werkzeugwege::IWerkzeugWeg {
public:
    using Starter = std::function<Prozessausgabe(std::string_view programm, const std::vector<std::string>& argumente,
                                                 const std::filesystem::path& ordner, std::stop_token stop)>;
    using RepoFinder = std::function<std::optional<std::string>()>;
    using ProgrammFinder = std::function<std::string(std::string_view programm)>;

    BauWeg(Starter starter, RepoFinder repo, std::filesystem::path wurzel, modell::WerkzeugBau bau, ProgrammFinder finder);

    std::vector<modell::WerkzeugFassung> Installiert() const override;
    std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const override;
    std::string Entfernen(std::string_view fassung) const override;
    std::optional<std::string> NeuesteAsync(std::stop_token stop) const override;

    // The newest commit of the project on origin and its version.
    std::optional<std::pair<std::string, std::string>> CommitAsync(std::stop_token stop) const;
    Prozessausgabe GitAsync(const std::filesystem::path& ordner, std::stop_token stop,
                            std::vector<std::string> argumente) const;

    std::filesystem::path Programm(std::string_view fassung) const;
    std::string ProjektOrdner() const;
    static std::string Fassung(std::chrono::sys_seconds zeit);
    // The last non-empty line, trimmed.
    static std::string Letzte(std::string_view text);

private:
    std::string Programmname(std::string_view programm) const;

    Starter starter_;
    RepoFinder repo_;
    std::filesystem::path wurzel_;
    modell::WerkzeugBau bau_;
    ProgrammFinder finder_;
};

}  // namespace orvane::helfer
