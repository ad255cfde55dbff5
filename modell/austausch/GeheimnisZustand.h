#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The state of one secret transfer.
ORVANE_AUFZAEHLUNG(GeheimnisZustand, Angefordert = 0, Wartet = 1, Abgeholt = 2, Abgelehnt = 3, Abgelaufen = 4)

}  // namespace orvane::modell
