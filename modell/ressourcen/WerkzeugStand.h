#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/WerkzeugFassung.h"
#include "modell/ressourcen/WerkzeugZustand.h"

namespace orvane::modell {

// The state of one tool on one computer. Besides the catalogue tools, tool care reports each MCP
// registration as a state named "mcp:" and the MCP name.
struct WerkzeugStand {
    std::string Name{};
    // Cut to 80 characters by tool care.
    std::string Anzeige{};
    // At most 50 are sent.
    Liste<WerkzeugFassung> Fassungen{};
    // The distinct versions the repositories on this computer ask for; at most 20 are sent.
    Liste<std::string> Bedarf{};
    WerkzeugZustand Zustand{};
    // Cut to 2000 characters by tool care.
    std::optional<std::string> Meldung{};
    // Tool care is on and has an installer way for this tool here.
    bool Installierbar = false;

    ORVANE_DATENSATZ(WerkzeugStand, Name, Anzeige, Fassungen, Bedarf, Zustand, Meldung, Installierbar)
};

}  // namespace orvane::modell
