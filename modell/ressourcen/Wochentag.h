#pragma once

#include "modell/Aufzaehlung.h"

namespace orvane::modell {

// A day of the week. The members carry the names under which the peers exchange the day, with
// Sunday as 0 as plattform::DatumZeit::Wochentag counts.
ORVANE_AUFZAEHLUNG(Wochentag, Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5,
                   Saturday = 6)

}  // namespace orvane::modell
