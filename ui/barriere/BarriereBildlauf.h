#pragma once

#include "plattform/Datensatz.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui {

// Scroll state in percent (−1 to 100) as a snapshot holds it.
struct BarriereBildlauf {
    double Waagrecht = 0;
    double Senkrecht = 0;
    double SichtWaagrecht = 0;
    double SichtSenkrecht = 0;
    bool RolltWaagrecht = false;
    bool RolltSenkrecht = false;

    ORVANE_DATENSATZ(BarriereBildlauf, Waagrecht, Senkrecht, SichtWaagrecht, SichtSenkrecht, RolltWaagrecht, RolltSenkrecht)
};

}  // namespace orvane::ui
