#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "modell/bau/BereichAenderung.h"

namespace orvane::modell {

// The change report of a project after a new main-branch commit.
struct Aenderungsmeldung {
    std::string Commit{};
    // Sorted by area name.
    Liste<BereichAenderung> Bereiche{};

    ORVANE_DATENSATZ(Aenderungsmeldung, Commit, Bereiche)
};

}  // namespace orvane::modell
