#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// An order about a device tool on a computer. Travels between the central service and its
// clients; the programs neither build nor read it.
struct Geraeteauftrag {
    // The repository on whose behalf the order is given.
    std::string Projekt{};
    std::string Rechner{};
    std::string Aktion{};
    std::string Werkzeug{};
    std::string Fassung{};

    ORVANE_DATENSATZ(Geraeteauftrag, Projekt, Rechner, Aktion, Werkzeug, Fassung)
};

}  // namespace orvane::modell
