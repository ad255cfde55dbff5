#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// A request to change one setting of the ticket distributor (POST api/analyst/aendern).
struct AnalystAenderung {
    std::string Schluessel{};
    std::string Wert{};
    // The metric that calls for the change.
    std::string Begruendung{};

    ORVANE_DATENSATZ(AnalystAenderung, Schluessel, Wert, Begruendung)
};

}  // namespace orvane::modell
