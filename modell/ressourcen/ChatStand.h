#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/PlatzChatZustand.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// The state of one chat of a seat, reported by the helper.
struct ChatStand {
    // The seat's Id.
    std::string Platz{};
    // Chat number within the seat, from 1.
    std::int32_t Nr = 0;
    PlatzChatZustand Zustand{};
    // The AI order running in the chat.
    std::optional<std::int64_t> Lauf{};
    // Project and ticket identifier of the running chat run, joined by one blank.
    std::optional<std::string> Ticket{};
    plattform::DatumZeit Seit{};

    ORVANE_DATENSATZ(ChatStand, Platz, Nr, Zustand, Lauf, Ticket, Seit)
};

}  // namespace orvane::modell
