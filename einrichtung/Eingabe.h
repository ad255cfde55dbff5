#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::einrichtung {

// What the sign-in page collected for an installation.
struct Eingabe {
    // As typed; the key check normalises both.
    std::string Adresse{};
    std::string Schluessel{};
    // Blank: the network name.
    std::optional<std::string> Rechner{};
    // Project name to repository folder (or null).
    modell::Tabelle<std::optional<std::string>> Repos{};
    modell::Liste<std::string> Bauen{};
    bool AlleBauen = false;

    ORVANE_DATENSATZ(Eingabe, Adresse, Schluessel, Rechner, Repos, Bauen, AlleBauen)
};

}  // namespace orvane::einrichtung
