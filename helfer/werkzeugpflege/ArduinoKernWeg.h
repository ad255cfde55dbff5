#pragma once

// An Arduino board core, installed and removed through arduino-cli with its board-manager
// index. The way keeps no folder of its own, so it lists nothing as installed. The index address
// reaches arduino-cli's command line, so it must be an allowed download source.

#include <optional>
#include <string>

#include "helfer/werkzeugpflege/Claudeaufruf.h"
#include "helfer/werkzeugwege/IWerkzeugWeg.h"
#include "modell/ressourcen/Werkzeugfund.h"

namespace orvane::helfer {

class ArduinoKernWeg : public werkzeugwege::IWerkzeugWeg {
public:
    ArduinoKernWeg(ProzessLaeufer starter, std::string paket, std::string index, std::optional<modell::Werkzeugfund> fund,
                   ProgrammFinder finder);

    std::vector<modell::WerkzeugFassung> Installiert() const override { return {}; }
    std::string InstallierenAsync(std::string_view fassung, std::stop_token stop) const override;
    std::string Entfernen(std::string_view fassung) const override;
    std::optional<std::string> NeuesteAsync(std::stop_token) const override;

    Prozessausgabe LaufeAsync(const std::vector<std::string>& argumente, std::stop_token stop) const;

private:
    ProzessLaeufer starter_;
    std::string paket_;
    std::string index_;
    std::optional<modell::Werkzeugfund> fund_;
    ProgrammFinder finder_;
};

}  // namespace orvane::helfer
