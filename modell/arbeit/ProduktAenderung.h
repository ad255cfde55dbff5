#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// Switches the product plan of an area on or off.
struct ProduktAenderung {
    std::string Projekt{};
    std::string Bereich{};
    bool Aktiv = false;

    ORVANE_DATENSATZ(ProduktAenderung, Projekt, Bereich, Aktiv)
};

}  // namespace orvane::modell
