#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The request that changes a product's release-trigger setting.
struct AnstossEingang {
    std::string Projekt{};
    // Valid by Versionsregeln::Produkt.
    std::string Produkt{};
    // The setting as a word, as the agent gave it; the service reads the word.
    std::string Art{};

    ORVANE_DATENSATZ(AnstossEingang, Projekt, Produkt, Art)
};

}  // namespace orvane::modell
