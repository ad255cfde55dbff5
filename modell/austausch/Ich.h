#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "modell/austausch/ProjektRecht.h"

namespace orvane::modell {

// The identity that the central service reports for the key of a request (GET api/ich).
struct Ich {
    std::string Besitzer{};
    Liste<ProjektRecht> Projekte{};

    ORVANE_DATENSATZ(Ich, Besitzer, Projekte)
};

}  // namespace orvane::modell
