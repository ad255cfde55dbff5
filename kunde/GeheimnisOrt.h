#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::kunde {

// A secret place resolved on this computer.
struct GeheimnisOrt {
    // Full path of the secret file.
    std::string Datei{};
    // The repository folder when the place lies inside one (place "signatur").
    std::optional<std::string> Repo{};
    // The project of that repository (its name in `repos`).
    std::optional<std::string> Projekt{};

    ORVANE_DATENSATZ(GeheimnisOrt, Datei, Repo, Projekt)
};

}  // namespace orvane::kunde
