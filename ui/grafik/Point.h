#pragma once

#include "plattform/Datensatz.h"

namespace orvane::ui {

// A position in device-independent units. Any double may be stored, NaN included.
struct Point {
    double X = 0;
    double Y = 0;
    ORVANE_DATENSATZ(Point, X, Y)
};

}  // namespace orvane::ui
