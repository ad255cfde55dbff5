#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The state of a question on the board. WartetAufChat: the operator asked back.
ORVANE_AUFZAEHLUNG(FragenStand, WartetAufUlbo = 0, WartetAufChat = 1, Beantwortet = 2, Zurueckgezogen = 3)

}  // namespace orvane::modell
