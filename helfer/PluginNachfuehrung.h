#pragma once

// Claude Code gets the system's hooks and MCP server from the product plugin "orvane-steuerhof".
// When a new release brings a new plugin version in the "plugin" folder beside the programs, the
// installed plugin follows through Claude Code's command line: first the marketplace is updated,
// then the plugin; the second step runs only after the first succeeded. A plugin that is not
// installed at all is left to the setup program.

#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "helfer/auftraege/ProzessStarter.h"
#include "plattform/Json.h"

namespace orvane::helfer {

class PluginNachfuehrung {
public:
    static constexpr std::string_view Marktplatz = "orvane-steuerhof";
    static constexpr std::string_view PluginId = "orvane-steuerhof@orvane-steuerhof";

    using Starter = std::function<Prozessausgabe(std::string_view programm, const std::vector<std::string>& argumente,
                                                 const std::filesystem::path& ordner, std::stop_token stop)>;

    // The version to install, or none. A manifest "version" or an installed list "plugins" of
    // the wrong kind raises UngueltigeDaten.
    static std::optional<std::string> Noetig(const std::filesystem::path& pluginOrdner,
                                             const std::filesystem::path& profil);
    // The line for the operator. `starter` none: `ProzessStarter::LaufeAsync`.
    static std::string NachfuehrenAsync(const Starter& starter, std::string_view claude, std::string_view fassung,
                                        const std::filesystem::path& ordner, std::stop_token stop = {});
    // The file's JSON (strict), or none when it is missing, unreadable or malformed.
    static std::optional<plattform::JsonWert> Lies(const std::filesystem::path& datei);
};

}  // namespace orvane::helfer
