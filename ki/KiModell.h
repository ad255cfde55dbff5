#pragma once

#include <string>

#include "modell/Datensatz.h"

namespace orvane::ki {

// One model an agent program offers.
struct KiModell {
    // As the agent program expects it after its model option.
    std::string Kennung{};
    std::string Anzeige{};
    // Being phased out.
    bool LaeuftAus = false;
    // The display name already names an effort level: a fixed pair of model and level.
    bool StufeImModell = false;

    ORVANE_DATENSATZ(KiModell, Kennung, Anzeige, LaeuftAus, StufeImModell)
};

}  // namespace orvane::ki
