#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One process of a build: the program, its arguments (each passed as one argument, never through
// a shell) and the working folder relative to the source folder ("." for the folder itself).
// Built in memory only.
struct Bauschritt {
    std::string Programm{};
    Liste<std::string> Argumente{};
    std::string Ordner{};

    ORVANE_DATENSATZ(Bauschritt, Programm, Argumente, Ordner)
};

}  // namespace orvane::modell
