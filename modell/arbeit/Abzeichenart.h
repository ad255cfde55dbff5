#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The kinds of badge on a line of the roadmap view; only carried, never interpreted here.
ORVANE_AUFZAEHLUNG(Abzeichenart, Lebt = 0, Lauf = 1, Wartet = 2, Still = 3, Ruht = 4, Frei = 5)

}  // namespace orvane::modell
