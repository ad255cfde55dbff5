#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/ChatStand.h"

namespace orvane::modell {

// The helper's report of all chats of its seats; empty once after the last seat went away.
struct PlatzMeldung {
    std::string Rechner{};
    Liste<ChatStand> Chats{};

    ORVANE_DATENSATZ(PlatzMeldung, Rechner, Chats)
};

}  // namespace orvane::modell
