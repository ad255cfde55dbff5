#pragma once

#include "modell/Datensatz.h"
#include "modell/bau/Bauauftrag.h"
#include "modell/ressourcen/Chatlauf.h"

namespace orvane::modell {

// A chat run together with the AI order that carries it out.
struct ChatlaufAuftrag {
    Bauauftrag Auftrag{};
    Chatlauf Lauf{};

    ORVANE_DATENSATZ(ChatlaufAuftrag, Auftrag, Lauf)
};

}  // namespace orvane::modell
