#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One finding of a security check.
struct Befund {
    std::string Titel{};
    // "hoch", "mittel" or "niedrig".
    std::string Schwere{};
    // Repository-relative paths with "/" separators.
    Liste<std::string> Dateien{};
    std::string Beschreibung{};

    ORVANE_DATENSATZ(Befund, Titel, Schwere, Dateien, Beschreibung)
};

}  // namespace orvane::modell
