#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/MarktplatzSoll.h"
#include "modell/ressourcen/PluginSoll.h"

namespace orvane::modell {

// The wanted state of Claude Code's marketplaces and plugins.
struct ClaudeSoll {
    Liste<MarktplatzSoll> Marktplaetze{};
    Liste<PluginSoll> Plugins{};
    // Names of plugins that must be removed.
    Liste<std::string> Veraltet{};

    ORVANE_DATENSATZ(ClaudeSoll, Marktplaetze, Plugins, Veraltet)
};

}  // namespace orvane::modell
