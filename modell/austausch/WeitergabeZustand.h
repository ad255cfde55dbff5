#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The state of a hand-over of a stored file between two computers.
ORVANE_AUFZAEHLUNG(WeitergabeZustand, Angefordert = 0, Bereit = 1, Abgeholt = 2, Fehler = 3)

}  // namespace orvane::modell
