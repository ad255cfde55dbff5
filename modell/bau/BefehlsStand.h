#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The state of a chat command; Neu and Abgeholt are the central service's states.
ORVANE_AUFZAEHLUNG(BefehlsStand, Neu = 0, Abgeholt = 1, Erledigt = 2, Fehlgeschlagen = 3)

}  // namespace orvane::modell
