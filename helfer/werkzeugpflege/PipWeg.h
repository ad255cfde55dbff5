#pragma once

// A device tool published as a Python package: a venv of its own per version, the package
// installed into it with pip. Programs: "<version>/bin/<name>" (Windows: "Scripts/<name>.exe").

#include <filesystem>
#include <optional>
#include <string>

#include "helfer/werkzeugpflege/Paketweg.h"

namespace orvane::helfer {

class PipWeg : public Paketweg {
public:
    PipWeg(ProzessLaeufer starter, std::filesystem::path wurzel, std::string paket, std::string programmname,
           std::optional<modell::Werkzeugfund> fund, ProgrammFinder finder, bool windows);

    std::vector<modell::WerkzeugFassung> Installiert() const override;
    std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const override;
    std::string Entfernen(std::string_view fassung) const override;
    std::optional<std::string> NeuesteAsync(std::stop_token) const override;

    std::filesystem::path Programm(const std::string& fassung) const;
    Prozessausgabe LaufeAsync(const std::string& programm, const std::vector<std::string>& argumente,
                              std::stop_token stop) const;

private:
    std::filesystem::path Skripte(const std::string& fassung) const;
};

}  // namespace orvane::helfer
