#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The result of one computer check of the catalogue.
struct PruefErgebnis {
    std::string Name{};
    std::string Anzeige{};
    bool Gut = false;
    // Output or error text ("ok" for a passed check without output), the hint appended after a
    // failure; cut to 400 characters by tool care.
    std::string Text{};
    // A failed check that an order can fix on this computer's system.
    bool Behebbar = false;

    ORVANE_DATENSATZ(PruefErgebnis, Name, Anzeige, Gut, Text, Behebbar)
};

}  // namespace orvane::modell
