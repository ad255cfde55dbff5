/*
 * Carries one L*a*b* colour as three doubles; the default is black.
 */
#pragma once

#include "plattform/Datensatz.h"

namespace orvane::bilder::farbe {

struct IccLab {
    double L = 0;
    double A = 0;
    double B = 0;

    ORVANE_DATENSATZ(IccLab, L, A, B)
};

}  // namespace orvane::bilder::farbe
