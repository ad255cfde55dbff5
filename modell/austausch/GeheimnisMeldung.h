#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/GeheimnisZustand.h"

namespace orvane::modell {

// A helper's report on one secret transfer.
struct GeheimnisMeldung {
    // Abgeholt after the file was stored, Abgelehnt after a refusal.
    GeheimnisZustand Zustand{};
    // With Abgeholt: SHA-256 of the stored plain file, lower-case hexadecimal.
    std::optional<std::string> Sha256{};
    // With Abgelehnt: the reason.
    std::optional<std::string> Grund{};

    ORVANE_DATENSATZ(GeheimnisMeldung, Zustand, Sha256, Grund)
};

}  // namespace orvane::modell
