#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// A standing place for AI chats on one computer, with a fixed AI, model, effort and role.
struct Platz {
    std::string Id{};
    std::string Rechner{};
    // Role in the distributor, such as "zerleger".
    std::string Rolle{};
    std::string Ki{};
    std::string Modell{};
    // One of the Plaetze effort levels.
    std::string Aufwand{};
    // Chats of the seat, numbered 1 to Anzahl.
    std::int32_t Anzahl = 0;
    Liste<std::string> Projekte{};

    ORVANE_DATENSATZ(Platz, Id, Rechner, Rolle, Ki, Modell, Aufwand, Anzahl, Projekte)
};

}  // namespace orvane::modell
