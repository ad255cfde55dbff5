#pragma once

// A device tool published as an npm package: "npm install -g --prefix <version>.teil", run
// with the node found on this computer, then moved to the folder of the version that the
// installed package.json reports. Programs: "<version>/bin/<name>" (Windows: "<version>/<name>.cmd").

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "helfer/werkzeugpflege/Paketweg.h"

namespace orvane::helfer {

class NpmWeg : public Paketweg {
public:
    NpmWeg(ProzessLaeufer starter, std::filesystem::path wurzel, std::string paket, std::string programmname,
           std::optional<modell::Werkzeugfund> fund, ProgrammFinder finder, bool windows);

    std::vector<modell::WerkzeugFassung> Installiert() const override;
    std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const override;
    std::string Entfernen(std::string_view fassung) const override;
    std::optional<std::string> NeuesteAsync(std::stop_token) const override;

    std::filesystem::path Programm(const std::string& fassung) const;
    // The node program (links followed) and npm's script beside it.
    std::pair<std::filesystem::path, std::filesystem::path> NodeUndNpm() const;
};

}  // namespace orvane::helfer
