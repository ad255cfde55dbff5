#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/Geraeteeintrag.h"
#include "modell/ressourcen/WerkzeugBau.h"

namespace orvane::modell {

// One tool of the tool catalogue. Made only by Werkzeugpflege::Lies and MitGeraeten; it has no
// JSON form of its own.
struct WerkzeugEintrag {
    // Unique in the catalogue; matches the catalogue's name pattern.
    std::string Name{};
    std::string Anzeige{};
    // Which installer of tool care handles the tool.
    std::optional<std::string> Weg{};
    // Repository file that states the version a project needs ("global.json", ".nvmrc", ...).
    std::optional<std::string> Bedarf{};
    // Per system name: the command that prints the installed versions, program first.
    Tabelle<Liste<std::string>> Abfrage{};
    // "neueste" or a version text.
    std::optional<std::string> Soll{};
    std::optional<WerkzeugBau> Bau{};
    // Name under which the tool is registered as an MCP server.
    std::optional<std::string> Mcp{};
    // The matching entry of the device catalogue; set only by MitGeraeten.
    std::optional<Geraeteeintrag> Geraet{};
    // Added by MitGeraeten because the catalogue had no tool of that name.
    bool NurGeraet = false;

    ORVANE_DATENSATZ(WerkzeugEintrag, Name, Anzeige, Weg, Bedarf, Abfrage, Soll, Bau, Mcp, Geraet, NurGeraet)
};

}  // namespace orvane::modell
