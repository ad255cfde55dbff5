#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// The product plan of an area: whether the service keeps its overview, and the last
// synchronisation.
struct Produktplan {
    std::string Projekt{};
    std::string Bereich{};
    bool Aktiv = false;
    std::optional<plattform::DatumZeit> AbgleichZeit{};
    // The build order of the last synchronisation.
    std::optional<std::int64_t> AbgleichBau{};
    std::optional<std::string> AbgleichErgebnis{};

    ORVANE_DATENSATZ(Produktplan, Projekt, Bereich, Aktiv, AbgleichZeit, AbgleichBau, AbgleichErgebnis)
};

}  // namespace orvane::modell
