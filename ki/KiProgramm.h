#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::ki {

// One agent command-line program the system knows.
struct KiProgramm {
    // Key of the agent; also the base name of its program file.
    std::string Name{};
    std::string Anzeige{};
    // npm package through which the program can also be installed globally.
    std::optional<std::string> NpmPaket{};
    // Takes work orders (changes files); false: answers questions only.
    bool Arbeit = false;

    ORVANE_DATENSATZ(KiProgramm, Name, Anzeige, NpmPaket, Arbeit)
};

}  // namespace orvane::ki
