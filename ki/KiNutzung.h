#pragma once

#include <cstdint>

#include "modell/Datensatz.h"

namespace orvane::ki {

// Token usage of one agent run.
struct KiNutzung {
    // Input tokens not served from the prompt cache.
    std::int64_t Eingabe = 0;
    std::int64_t CacheLesen = 0;
    std::int64_t CacheSchreiben = 0;
    std::int64_t Ausgabe = 0;
    // Estimated from text lengths, not reported by the agent.
    bool Geschaetzt = false;

    // Saturates instead of overflowing: the figures come from outside.
    std::int64_t Summe() const;

    ORVANE_DATENSATZ(KiNutzung, Eingabe, CacheLesen, CacheSchreiben, Ausgabe, Geschaetzt)
    ORVANE_BERECHNET(Summe())
};

}  // namespace orvane::ki
