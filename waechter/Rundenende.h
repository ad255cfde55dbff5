#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::waechter {

// `NeuerStarter`: a new watchdog build stands in place and this one must hand over.
ORVANE_AUFZAEHLUNG(Rundenende, Weiter = 0, NeuerStarter = 1)

}  // namespace orvane::waechter
