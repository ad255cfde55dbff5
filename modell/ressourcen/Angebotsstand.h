#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/Werkzeugangebot.h"
#include "modell/ressourcen/Werkzeugfund.h"

namespace orvane::modell {

// An offer with its findings as the central service reports it.
struct Angebotsstand {
    Werkzeugangebot Angebot{};
    Liste<Werkzeugfund> Funde{};
    // The servers that the central service checks for this offer.
    Liste<std::string> Server{};

    ORVANE_DATENSATZ(Angebotsstand, Angebot, Funde, Server)
};

}  // namespace orvane::modell
