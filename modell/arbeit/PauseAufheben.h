#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The request to lift pauses.
struct PauseAufheben {
    std::string Projekt{};
    // The pause to lift; 0 lifts all pauses of the asking session.
    std::int64_t Nr = 0;
    std::optional<std::string> Sitzung{};

    ORVANE_DATENSATZ(PauseAufheben, Projekt, Nr, Sitzung)
};

}  // namespace orvane::modell
