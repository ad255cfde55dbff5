#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// What to do about the service's target release.
ORVANE_AUFZAEHLUNG(Zielaktion, Keine = 0, Gesperrt = 1, Beschaeftigt = 2, Abwarten = 3, Wechseln = 4)

}  // namespace orvane::modell
