#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The request to set the urgency level of a task, wish or ticket.
struct DringlichkeitEingang {
    std::string Projekt{};
    // Trimmed of surrounding white space.
    std::string Kennung{};
    // "dringend", "normal" or "später" as the agent gave it, trimmed.
    std::string Stufe{};
    // The chat, or the tool acting on its behalf ("ticket_neu").
    std::optional<std::string> Von{};

    ORVANE_DATENSATZ(DringlichkeitEingang, Projekt, Kennung, Stufe, Von)
};

}  // namespace orvane::modell
