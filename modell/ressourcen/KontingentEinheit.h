#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// What a quota counts.
ORVANE_AUFZAEHLUNG(KontingentEinheit, Tokens = 0, Aufrufe = 1)

}  // namespace orvane::modell
