#pragma once

// Keeps the MCP servers that catalogue tools bring registered in Claude Code (user scope) under
// the names the catalogue gives, through "claude mcp get/remove/add".

#include <optional>
#include <stop_token>
#include <string>

#include "helfer/werkzeugpflege/Claudeaufruf.h"

namespace orvane::helfer {

class McpPflege {
public:
    static constexpr std::chrono::seconds Limit{120};

    // `starter` none: `ProzessStarter::LaufeAsync`.
    McpPflege(ProzessLaeufer starter, ProgrammFinder finder);

    std::optional<std::string> ProgrammAsync(const std::string& name, std::stop_token stop = {}) const;
    static bool Gleich(const std::optional<std::string>& a, const std::optional<std::string>& b);
    std::string EintragenAsync(const std::string& name, const std::string& programm, std::stop_token stop = {}) const;

private:
    ProzessLaeufer starter_;
    ProgrammFinder finder_;
};

}  // namespace orvane::helfer
