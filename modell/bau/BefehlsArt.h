#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The kind of a chat command.
ORVANE_AUFZAEHLUNG(BefehlsArt, Starten = 0, Fortsetzen = 1, Antworten = 2, Abgeben = 3, Uebernehmen = 4)

}  // namespace orvane::modell
