#pragma once

// The newer-program hint. An MCP server lives as long as its chat; when a newer release replaces
// the program file meanwhile, the running server still offers the old tool list. `Neuerung`
// notices the change of the program file's time and adds, once per process, a hint to a tool
// answer: new tools are already reachable through the command line, the next chat has them.
//
// The file is looked at no more than once a minute and only on tool calls.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mcp/protokoll/Werkzeug.h"
#include "plattform/Uhr.h"

namespace orvane::mcp {

class Neuerung {
public:
    using Stempel = std::optional<std::chrono::system_clock::time_point>;
    using Stempelquelle = std::function<Stempel()>;

    static constexpr std::chrono::seconds Abstand{60};
    static constexpr std::string_view HinweisText =
        "\n\nHinweis: Auf diesem Rechner ist inzwischen eine neue Steuerhof-Fassung installiert; dieser MCP-Server "
        "läuft noch mit der alten. Neue Werkzeuge gehen schon jetzt über die Befehlszeile: `orvane-steuerhof-mcp "
        "werkzeug` listet sie, `orvane-steuerhof-mcp werkzeug <name> schluessel=wert …` ruft eines auf. Im nächsten "
        "Chat sind sie direkt da.";

    // Takes the start stamp at once. `uhr` must outlive the object.
    Neuerung(Stempelquelle stempel, plattform::Uhr& uhr);

    // For the running program: the last-write time of its file, none when it cannot be read.
    static std::shared_ptr<Neuerung> FuerDiesenProzess();
    // The last-write time of a file, none when it is missing or cannot be read.
    static Stempel StempelVon(const std::filesystem::path& datei);

    // The hint text once, when the program file changed; otherwise the empty text.
    std::string Hinweis();

    // Copies of the tools whose answers carry `Hinweis()`; the object lives as long as they do.
    static std::vector<Werkzeug> Mit(std::shared_ptr<Neuerung> neuerung, const std::vector<Werkzeug>& werkzeuge);

private:
    Stempelquelle stempel_;
    plattform::Uhr& uhr_;
    Stempel start_;
    // None until the first check, so that the first call looks.
    std::optional<std::chrono::steady_clock::time_point> letztePruefung_;
    std::atomic<bool> gegeben_{false};
};

}  // namespace orvane::mcp
