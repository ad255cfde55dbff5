#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The state of an admission request of a new computer.
ORVANE_AUFZAEHLUNG(AufnahmeStand, Offen = 0, Freigegeben = 1, Abgeholt = 2, Abgelehnt = 3, Verfallen = 4)

}  // namespace orvane::modell
