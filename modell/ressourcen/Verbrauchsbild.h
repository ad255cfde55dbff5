#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/Verbrauchszeile.h"

namespace orvane::modell {

// The usage view of one project.
struct Verbrauchsbild {
    std::string Projekt{};
    Liste<Verbrauchszeile> Zeilen{};
    std::int64_t Tokens = 0;
    std::int32_t Anfragen = 0;

    ORVANE_DATENSATZ(Verbrauchsbild, Projekt, Zeilen, Tokens, Anfragen)
};

}  // namespace orvane::modell
