/*
 * Reads and sets which program an MCP server name points to, by running claude through
 * Claudeaufruf. ProgrammAsync supplies the registered command, Gleich compares it with another
 * path, and EintragenAsync replaces the registration.
 */
#include "helfer/werkzeugpflege/McpPflege.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::helfer {

using plattform::Text;

namespace {

// Makes "C:\x\" and "C:/x" the same text: one kind of separator, no trailing ones.
std::string Einheitlich(std::string pfad) {
    std::replace(pfad.begin(), pfad.end(), '\\', '/');
    while (!pfad.empty() && pfad.back() == '/') pfad.pop_back();
    return pfad;
}

}  // namespace

McpPflege::McpPflege(ProzessLaeufer starter, ProgrammFinder finder)
    : starter_(std::move(starter)), finder_(std::move(finder)) {}

std::optional<std::string> McpPflege::ProgrammAsync(const std::string& name, std::stop_token stop) const {
    Prozessausgabe aus;
    try {
        aus = Claudeaufruf::Laufe(starter_, finder_, {"mcp", "get", name}, Limit, stop);
    } catch (const plattform::EinAusgabeFehler&) {
        // These two error kinds are answered like an unregistered name; exceptions of other kinds
        // go on to the caller.
        return std::nullopt;
    } catch (const plattform::UngueltigeOperation&) {
        return std::nullopt;
    }
    if (aus.Code != 0) return std::nullopt;
    for (auto zeile : Text::Teile(aus.Text, '\n')) {
        auto t = Text::Getrimmt(zeile);
        // "Command:" has 8 characters, so the rest of the line is the program. The first such line
        // wins.
        if (t.starts_with("Command:")) return std::string(Text::Getrimmt(t.substr(8)));
    }
    return std::nullopt;
}

bool McpPflege::Gleich(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    // A missing path equals nothing, not even another missing one.
    if (!a || !b) return false;
    return Text::GleichOhneFall(Einheitlich(*a), Einheitlich(*b));
}

std::string McpPflege::EintragenAsync(const std::string& name, const std::string& programm,
                                      std::stop_token stop) const {
    // A name that was not registered is no error: the answer of "remove" is not looked at.
    Claudeaufruf::Laufe(starter_, finder_, {"mcp", "remove", name, "-s", "user"}, Limit, stop);
    // Runs after the removal so that the name is free. "--" ends claude's own options. Each call
    // has its own Limit, so both together may take 240 s.
    auto aus = Claudeaufruf::Laufe(starter_, finder_, {"mcp", "add", "--scope", "user", name, "--", programm}, Limit, stop);
    if (aus.Code != 0)
        throw plattform::UngueltigeOperation("claude mcp add " + name + " endete mit " + std::to_string(aus.Code) + ": " +
                                             std::string(Text::Getrimmt(aus.Text)));
    return "MCP-Server " + name + " zeigt auf " + programm + ".";
}

}  // namespace orvane::helfer
