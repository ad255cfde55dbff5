#pragma once

#include "modell/Datensatz.h"
#include "modell/arbeit/ZerlegVorschlag.h"

namespace orvane::modell {

// The proposals of one decomposition run, at most 20, as the helper reports them.
struct ZerlegErgebnis {
    Liste<ZerlegVorschlag> Tickets{};

    ORVANE_DATENSATZ(ZerlegErgebnis, Tickets)
};

}  // namespace orvane::modell
