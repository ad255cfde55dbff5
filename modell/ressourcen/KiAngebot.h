#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/KiModellwahl.h"

namespace orvane::modell {

// The offer of one AI agent program or model server by one computer.
struct KiAngebot {
    // Key of the agent program, of the local model server or of the configured endpoint.
    std::string Name{};
    // Label of the agent in run details and error messages.
    std::string Anzeige{};
    // "abo" for an agent used with the operator's subscription, "lokal" for a local model.
    std::string Art{};
    std::optional<std::string> Fassung{};
    Liste<std::string> Modelle{};
    // The agent carries out work orders, not only questions.
    bool Arbeit = false;
    // Set when the offer cannot be used now, saying why.
    std::optional<std::string> Hinweis{};
    Liste<KiModellwahl> Auswahl{};
    // The effort levels the agent accepts, by their German names.
    Liste<std::string> Stufen{};

    ORVANE_DATENSATZ(KiAngebot, Name, Anzeige, Art, Fassung, Modelle, Arbeit, Hinweis, Auswahl, Stufen)
};

}  // namespace orvane::modell
