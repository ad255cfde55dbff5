#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The state of an external error report.
ORVANE_AUFZAEHLUNG(MeldungStand, Wartet = 0, Freigegeben = 1, Abgelehnt = 2, Doppel = 3, Behoben = 4)

}  // namespace orvane::modell
