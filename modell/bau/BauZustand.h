#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The state of a build order. The building helper reports Laeuft, Fertig, Fehlgeschlagen and Rot;
// the others are the central service's.
ORVANE_AUFZAEHLUNG(BauZustand, Neu = 0, Abgeholt = 1, Laeuft = 2, Fertig = 3, Fehlgeschlagen = 4, Abgebrochen = 5,
                   Zugestellt = 6, Rot = 7)

}  // namespace orvane::modell
