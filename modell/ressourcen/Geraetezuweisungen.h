#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/Geraetezuweisung.h"

namespace orvane::modell {

// The assignments of one computer.
struct Geraetezuweisungen {
    std::string Rechner{};
    // Qualified: the member takes the name of the list template.
    modell::Liste<Geraetezuweisung> Liste{};

    ORVANE_DATENSATZ(Geraetezuweisungen, Rechner, Liste)
};

}  // namespace orvane::modell
