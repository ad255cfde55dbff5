#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The state of a task.
ORVANE_AUFZAEHLUNG(AufgabenStand, Offen = 0, InArbeit = 1, Fertig = 2, Blockiert = 3)

}  // namespace orvane::modell
