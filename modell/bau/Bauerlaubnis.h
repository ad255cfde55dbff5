#pragma once

#include <cstdint>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// What an external reporter's key may build; the central service evaluates it.
struct Bauerlaubnis {
    // Size in megabytes.
    std::int32_t MB = 200;
    // Number of builds.
    std::int32_t Anzahl = 20;
    Liste<std::string> Ziele{};
    std::int32_t Tage = 30;
    bool Signieren = false;

    ORVANE_DATENSATZ(Bauerlaubnis, MB, Anzahl, Ziele, Tage, Signieren)
};

}  // namespace orvane::modell
