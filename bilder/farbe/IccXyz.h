#pragma once

// CIE XYZ and CIE L*a*b* triples of the colour arithmetic.

#include "plattform/Datensatz.h"

namespace orvane::bilder::farbe {

struct IccXyz {
    double X = 0;
    double Y = 0;
    double Z = 0;

    ORVANE_DATENSATZ(IccXyz, X, Y, Z)
};

}  // namespace orvane::bilder::farbe
