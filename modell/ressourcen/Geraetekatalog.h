#pragma once

#include "modell/Datensatz.h"
#include "modell/ressourcen/Geraeteeintrag.h"

namespace orvane::modell {

// The device catalogue of one computer as the central service returns it.
struct Geraetekatalog {
    Liste<Geraeteeintrag> Eintraege{};

    ORVANE_DATENSATZ(Geraetekatalog, Eintraege)
};

}  // namespace orvane::modell
