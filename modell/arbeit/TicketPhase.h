#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The phase of a ticket: Keine waits in the pool, Zugeteilt is assigned to a worker place,
// WartetAufReview is done with its review pending, ImReview under review, Abgebrochen given up.
ORVANE_AUFZAEHLUNG(TicketPhase, Keine = 0, Zugeteilt = 1, WartetAufReview = 2, Abgebrochen = 3, ImReview = 4)

}  // namespace orvane::modell
