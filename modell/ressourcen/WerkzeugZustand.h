#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The overall state of one tool on one computer. Tool care decides Fehlt before
// NichtInstalliert and Fehler, and Veraltet only where the state would otherwise be Ok.
ORVANE_AUFZAEHLUNG(WerkzeugZustand, Ok = 0, Fehlt = 1, NichtInstalliert = 2, Fehler = 3, Veraltet = 4)

}  // namespace orvane::modell
