#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The decomposition part of an AI job's input.
struct ZerlegAuftrag {
    // The decomposition ticket.
    std::string Kennung{};
    std::string Bereich{};
    std::string Etappe{};

    ORVANE_DATENSATZ(ZerlegAuftrag, Kennung, Bereich, Etappe)
};

}  // namespace orvane::modell
