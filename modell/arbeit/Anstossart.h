#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// A product's release-trigger setting. NurDringend is the setting of every product that has none.
ORVANE_AUFZAEHLUNG(Anstossart, NurDringend = 0, Automatisch = 1, Aus = 2)

}  // namespace orvane::modell
