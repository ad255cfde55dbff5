#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/bau/Reinigungsziel.h"

namespace orvane::modell {

// The input of one clean-up order. A target may be null in the JSON; the check refuses it.
struct ReinigungsEingabe {
    // 1 to 100 targets in a valid order.
    Liste<std::optional<Reinigungsziel>> Ziele{};
    // Chats of the ordering session never count as owners of a target.
    std::optional<std::string> Sitzung{};

    ORVANE_DATENSATZ(ReinigungsEingabe, Ziele, Sitzung)
};

}  // namespace orvane::modell
