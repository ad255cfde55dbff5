#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/Recht.h"

namespace orvane::modell {

// One right on one project (repository).
struct ProjektRecht {
    std::string Projekt{};
    // Qualified: the member shares the name of its type.
    ::orvane::modell::Recht Recht{};

    ORVANE_DATENSATZ(ProjektRecht, Projekt, Recht)
};

}  // namespace orvane::modell
