#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One chat run planned by the distributor. The helper reads Platz, Chat, Projekt and Kennung;
// the other members are the service's and pass through.
struct Chatlauf {
    std::int64_t Nr = 0;
    std::string Platz{};
    std::int32_t Chat = 0;
    std::string Projekt{};
    // Ticket identifier.
    std::string Kennung{};
    bool Abgeglichen = false;
    std::string Ki{};
    std::string Modell{};
    std::string Aufwand{};
    std::string Art{};

    ORVANE_DATENSATZ(Chatlauf, Nr, Platz, Chat, Projekt, Kennung, Abgeglichen, Ki, Modell, Aufwand, Art)
};

}  // namespace orvane::modell
