#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The window a quota refers to; Rollend is the rolling window of the last 5 hours.
ORVANE_AUFZAEHLUNG(KontingentFenster, Woche = 0, Tag = 1, Rollend = 2)

}  // namespace orvane::modell
