#pragma once

// Reading parts of typed dates.

#include "ui/controls/Datum.h"

namespace orvane::ui {

class Datumsleser {
public:
    // The full year of a typed two-digit year (0 to 99) for a day and month: the year inside the
    // hundred years that start 80 years before the reference date, to the day.
    static int ZweistelligesJahr(int jahr, int tag, int monat, const Datum& bezug);
};

}  // namespace orvane::ui
