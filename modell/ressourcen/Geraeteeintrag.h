#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/Werkzeugfund.h"

namespace orvane::modell {

// One tool of this computer's device catalogue: the central service's view of an offer for one
// computer and platform.
struct Geraeteeintrag {
    // The offer's name.
    std::string Name{};
    std::string Anzeige{};
    // One of Geraetepflege::Wege; null: only detected, never installed.
    std::optional<std::string> Weg{};
    // Package name for "npm" and "pip"; the core identifier for "arduino-kern".
    std::optional<std::string> Paket{};
    // For "archiv" a "/"-separated path below the version folder; for "npm" and "pip" the
    // command name.
    std::optional<std::string> Programm{};
    // Command that prints the installed version, program first.
    Liste<std::string> Abfrage{};
    std::optional<std::string> AbfrageFilter{};
    // Latest finding of the offer's sources for this computer's platform.
    std::optional<Werkzeugfund> Fund{};
    // Version requests assigned to this computer: "neueste", a version or a version prefix.
    Liste<std::string> Zuweisungen{};
    std::optional<std::string> Index{};
    std::optional<std::string> Befehl{};

    ORVANE_DATENSATZ(Geraeteeintrag, Name, Anzeige, Weg, Paket, Programm, Abfrage, AbfrageFilter, Fund, Zuweisungen,
                     Index, Befehl)
};

}  // namespace orvane::modell
