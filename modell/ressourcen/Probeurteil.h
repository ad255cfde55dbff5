#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The verdict on a running probation.
ORVANE_AUFZAEHLUNG(Probeurteil, Offen = 0, Bestanden = 1, Stumm = 2)

}  // namespace orvane::modell
