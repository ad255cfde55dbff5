#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// How a tool of the catalogue is built from a project of the repository (way "bau").
struct WerkzeugBau {
    // Relative "/"-separated path of a ".csproj" file inside the repository.
    std::string Projekt{};
    // Name of the built program, without a path.
    std::string Programm{};

    ORVANE_DATENSATZ(WerkzeugBau, Projekt, Programm)
};

}  // namespace orvane::modell
