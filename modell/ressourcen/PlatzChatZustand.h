#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The state of one chat of a seat. Endet: its seat or chat number was removed while a run still
// works; the chat disappears when the run ends.
ORVANE_AUFZAEHLUNG(PlatzChatZustand, Frei = 0, Arbeitet = 1, Endet = 2)

}  // namespace orvane::modell
