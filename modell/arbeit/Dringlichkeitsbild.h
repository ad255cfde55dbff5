#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// The urgency board of a project: lines ready to show; none means nothing is urgent.
struct Dringlichkeitsbild {
    Liste<std::string> Zeilen{};

    ORVANE_DATENSATZ(Dringlichkeitsbild, Zeilen)
};

}  // namespace orvane::modell
