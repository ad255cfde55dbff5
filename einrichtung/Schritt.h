#pragma once

#include <optional>
#include <string>

#include "modell/Aufzaehlung.h"
#include "modell/Datensatz.h"

namespace orvane::einrichtung {

ORVANE_AUFZAEHLUNG(SchrittStand, Erledigt = 0, NichtsZuTun = 1, Offen = 2, Fehler = 3)

// One finished step of an install engine operation, as the pages show it.
struct Schritt {
    std::string Name{};
    SchrittStand Stand = SchrittStand::Erledigt;
    std::optional<std::string> Meldung{};

    ORVANE_DATENSATZ(Schritt, Name, Stand, Meldung)
};

}  // namespace orvane::einrichtung
