#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// How far a release being built has come: registered, or delivering.
ORVANE_AUFZAEHLUNG(VersionsPhase, Angemeldet = 0, Ausliefern = 1)

}  // namespace orvane::modell
