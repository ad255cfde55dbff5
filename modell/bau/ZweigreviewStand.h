#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// The state of a branch review.
ORVANE_AUFZAEHLUNG(ZweigreviewStand, WartetAufReview = 0, ImReview = 1, Maengel = 2, Gemerged = 3)

}  // namespace orvane::modell
