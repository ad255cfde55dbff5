#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/LaufendeSitzung.h"
#include "modell/ressourcen/ProzessStand.h"

namespace orvane::modell {

// The helper's report of the chats running on its computer and of the programs the service asked
// it to watch. The service answers with the program names to watch next.
struct SitzungsMeldung {
    // Also the last path segment of the request.
    std::string Rechner{};
    Liste<LaufendeSitzung> Sitzungen{};
    Liste<ProzessStand> Prozesse{};

    ORVANE_DATENSATZ(SitzungsMeldung, Rechner, Sitzungen, Prozesse)
};

}  // namespace orvane::modell
