#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The level of an urgency. Dringend goes before all other work and is followed until a release
// carries it; Spaeter is not started right away.
ORVANE_AUFZAEHLUNG(Dringlichkeitsstufe, Dringend = 0, Normal = 1, Spaeter = 2)

}  // namespace orvane::modell
