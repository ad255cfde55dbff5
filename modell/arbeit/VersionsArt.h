#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The kind of the version management's answer.
ORVANE_AUFZAEHLUNG(VersionsArt, Bauen = 0, Mitfahren = 1, Warten = 2, SchonDrin = 3, Abgelehnt = 4, Ausliefern = 5,
                   Erstellt = 6)

}  // namespace orvane::modell
