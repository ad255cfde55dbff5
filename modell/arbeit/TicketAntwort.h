#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// The operator's answer to a question that arose on a ticket.
struct TicketAntwort {
    // The question's number (Frage.Nr).
    std::int64_t Frage = 0;
    std::string Text{};
    std::string Antwort{};
    plattform::DatumZeit Zeit{};

    ORVANE_DATENSATZ(TicketAntwort, Frage, Text, Antwort, Zeit)
};

}  // namespace orvane::modell
