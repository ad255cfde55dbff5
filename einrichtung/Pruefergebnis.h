#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/Ich.h"

namespace orvane::einrichtung {

// The outcome of checking a service address and key.
struct Pruefergebnis {
    // The service accepted the key and named its owner.
    bool Gueltig = false;
    // The German message for the user when not valid.
    std::optional<std::string> Fehler{};
    // The normalised address; null only when the address itself was refused.
    std::optional<std::string> Adresse{};
    std::optional<modell::Ich> Ich{};

    ORVANE_DATENSATZ(Pruefergebnis, Gueltig, Fehler, Adresse, Ich)
};

}  // namespace orvane::einrichtung
