#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The state of an invitation (of a computer, and of a reporter).
ORVANE_AUFZAEHLUNG(EinladungStand, Offen = 0, Verbraucht = 1, Abgelaufen = 2, Widerrufen = 3)

}  // namespace orvane::modell
