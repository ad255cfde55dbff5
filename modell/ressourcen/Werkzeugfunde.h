#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/Werkzeugfund.h"

namespace orvane::modell {

// The findings of one tool, one per platform.
struct Werkzeugfunde {
    std::string Name{};
    Liste<Werkzeugfund> Funde{};

    ORVANE_DATENSATZ(Werkzeugfunde, Name, Funde)
};

}  // namespace orvane::modell
