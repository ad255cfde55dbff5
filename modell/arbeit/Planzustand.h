#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The state of a node of the plan view.
ORVANE_AUFZAEHLUNG(Planzustand, Offen = 0, Angefangen = 1, Fertig = 2, Ziel = 3)

}  // namespace orvane::modell
