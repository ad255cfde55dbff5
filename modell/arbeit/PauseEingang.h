#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The request to pause.
struct PauseEingang {
    std::string Projekt{};
    // In the forms of Pause.Ziel.
    std::string Ziel{};
    std::string Grund{};
    std::int32_t Minuten = 60;
    // Session of the asking chat.
    std::optional<std::string> Sitzung{};
    bool Auftraege = true;

    ORVANE_DATENSATZ(PauseEingang, Projekt, Ziel, Grund, Minuten, Sitzung, Auftraege)
};

}  // namespace orvane::modell
