#pragma once

#include "modell/Datensatz.h"
#include "modell/ressourcen/Stand.h"
#include "modell/ressourcen/Zielaktion.h"

namespace orvane::modell {

struct Zielentscheid {
    Zielaktion Aktion = Zielaktion::Keine;
    modell::Stand Stand{};
    // The decision lifted blocks, so the state must be written.
    bool Geaendert = false;

    ORVANE_DATENSATZ(Zielentscheid, Aktion, Stand, Geaendert)
};

}  // namespace orvane::modell
