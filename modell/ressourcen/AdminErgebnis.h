#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The installer's answer to an order, written beside it as "<name>.ergebnis.json".
struct AdminErgebnis {
    bool Gut = false;
    // The installer's log of the run, or its error text.
    std::string Protokoll{};

    ORVANE_DATENSATZ(AdminErgebnis, Gut, Protokoll)
};

}  // namespace orvane::modell
