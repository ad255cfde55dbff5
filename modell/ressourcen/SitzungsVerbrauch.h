#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "modell/ressourcen/Verbrauchsposten.h"

namespace orvane::modell {

// The usage of one chat session, as the helper reports it.
struct SitzungsVerbrauch {
    std::string SitzungsId{};
    std::string Rechner{};
    std::string Ki{};
    Liste<Verbrauchsposten> Posten{};

    ORVANE_DATENSATZ(SitzungsVerbrauch, SitzungsId, Rechner, Ki, Posten)
};

}  // namespace orvane::modell
