#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// The ticket distributor's state at a glance.
struct Verteilerbericht {
    std::optional<plattform::DatumZeit> LetzteRunde{};
    // Tickets assigned.
    std::int32_t Zugeteilt = 0;
    // Waiting tickets, each with its reason.
    Liste<std::string> Wartet{};
    Liste<std::string> Hinweise{};
    // Free tasks without a ticket.
    Liste<std::string> Aufgaben{};
    // Idle slots, each with its reason.
    Liste<std::string> Leerlauf{};

    ORVANE_DATENSATZ(Verteilerbericht, LetzteRunde, Zugeteilt, Wartet, Hinweise, Aufgaben, Leerlauf)
};

}  // namespace orvane::modell
