#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One ticket that an AI proposed in its decomposition answer.
struct ZerlegVorschlag {
    // The number the AI gave the proposal, or its position.
    std::int32_t Nr = 0;
    std::string Titel{};
    // Lower case; "niedrig" when the AI gave none.
    std::string Aufwand{};
    std::string Beschreibung{};
    Liste<std::string> Dateien{};
    Liste<std::string> Braucht{};
    std::optional<std::string> Fertig{};

    ORVANE_DATENSATZ(ZerlegVorschlag, Nr, Titel, Aufwand, Beschreibung, Dateien, Braucht, Fertig)
};

}  // namespace orvane::modell
