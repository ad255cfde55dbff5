#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// A plugin that must be installed in Claude Code.
struct PluginSoll {
    // The plugin name, "@", the marketplace name.
    std::string Name{};
    // Only "neueste": keep the plugin at its newest version.
    std::optional<std::string> Soll{};

    ORVANE_DATENSATZ(PluginSoll, Name, Soll)
};

}  // namespace orvane::modell
