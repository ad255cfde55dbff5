#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/Recht.h"

namespace orvane::modell {

// An approval of an admission request.
struct AufnahmeFreigabe {
    // Repository "besitzer/repo" -> the right to grant.
    Tabelle<Recht> Rechte{};
    // The name of the new key; null lets the service name it ("Person · Rechner").
    std::optional<std::string> Besitzer{};

    ORVANE_DATENSATZ(AufnahmeFreigabe, Rechte, Besitzer)
};

}  // namespace orvane::modell
