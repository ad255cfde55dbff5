#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// One selectable model of an AI offer.
struct KiModellwahl {
    std::string Kennung{};
    std::string Anzeige{};
    // The model is being phased out.
    bool LaeuftAus = false;
    // The model is a fixed pair of model and effort level.
    bool StufeImModell = false;

    ORVANE_DATENSATZ(KiModellwahl, Kennung, Anzeige, LaeuftAus, StufeImModell)
};

}  // namespace orvane::modell
