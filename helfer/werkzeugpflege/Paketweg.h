#pragma once

// What the device-tool ways over a package manager share: the versions live below `wurzel`, one
// folder each, the package manager runs through `starter`, and `fund` says where the catalogue
// found the tool.

#include <filesystem>
#include <optional>
#include <string>

#include "helfer/werkzeugpflege/Claudeaufruf.h"
#include "helfer/werkzeugwege/IWerkzeugWeg.h"
#include "modell/ressourcen/Werkzeugfund.h"

namespace orvane::helfer {

class Paketweg : public werkzeugwege::IWerkzeugWeg {
protected:
    // `starter` none: the real runner with standard error joined in.
    Paketweg(ProzessLaeufer starter, std::filesystem::path wurzel, std::string paket, std::string programmname,
             std::optional<modell::Werkzeugfund> fund, ProgrammFinder finder, bool windows);

    ProzessLaeufer starter_;
    std::filesystem::path wurzel_;
    std::string paket_;
    std::string programmname_;
    std::optional<modell::Werkzeugfund> fund_;
    ProgrammFinder finder_;
    bool windows_;
};

}  // namespace orvane::helfer
