#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The request to decompose a stage or milestone into work tickets.
struct ZerlegAnfrage {
    std::string Projekt{};
    std::string Bereich{};
    std::string Etappe{};
    // Choose an AI at once instead of waiting for a seat with the decomposer role, also for a
    // decomposition ticket that exists and is still open.
    bool Direkt = false;

    ORVANE_DATENSATZ(ZerlegAnfrage, Projekt, Bereich, Etappe, Direkt)
};

}  // namespace orvane::modell
