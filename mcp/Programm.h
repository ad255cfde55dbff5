#pragma once

// The entry of `orvane-steuerhof-mcp`, which an AI agent starts once per chat.
//
//     (no argument)                   the full MCP server on standard input and output
//     --gespraeche [--gruppe <name>]  the conversation server (wins over everything else)
//     --art <kind>                    the chat belongs to another agent program
//     werkzeug …                      the command-line mode
//
// Start-up reads only the settings file and the program file's time: the agent gets its
// `initialize` answer without any git, helper or transcript access, which happen only when a tool
// asks. Unreadable settings are reported in one line on standard error and the program goes on
// without a service client; tools that need the service then answer with the missing-service
// text.

#include <chrono>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orvane::mcp {

// The options, as the command line gives them.
struct Optionen {
    bool Gespraeche = false;
    std::optional<std::string> Gruppe{};
    std::optional<std::string> Art{};
    bool Befehlszeile = false;
    // The arguments after "werkzeug".
    std::vector<std::string> Rest{};

    static Optionen Lies(const std::vector<std::string>& argumente);
};

struct Konsole {
    std::istream& Ein;
    std::ostream& Aus;
    std::ostream& Fehler;
};

class Programm {
public:
    static constexpr std::string_view Servername = "steuerhof";
    static constexpr std::string_view Serverfassung = "1.0.0";
    static constexpr std::string_view Einstellungsdatei = "steuerhof.json";
    // In front of each line it writes to standard error.
    static constexpr std::string_view Vorsatz = "orvane-steuerhof-mcp: ";
    static constexpr std::string_view Lesemarken = "gespraeche-gelesen.json";
    // How long `holen` waits for transfers from other computers.
    static constexpr std::chrono::seconds Holwartezeit{60};

    // Runs one mode to its end and yields the exit code: 0, or the command-line mode's result.
    static int Main(const std::vector<std::string>& argumente, Konsole konsole);
};

}  // namespace orvane::mcp
