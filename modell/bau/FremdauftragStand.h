#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The state of a foreign order of a foreign PC.
ORVANE_AUFZAEHLUNG(FremdauftragStand, Wartet = 0, Freigegeben = 1, Laeuft = 2, Fertig = 3, Fehlgeschlagen = 4,
                   Abgelehnt = 5, Abgeholt = 6)

}  // namespace orvane::modell
