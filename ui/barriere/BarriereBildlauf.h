#pragma once

#include "ui/barriere/Gleich.h"

namespace orvane::ui {

// Scroll state in percent (−1 to 100) as a snapshot holds it.
struct BarriereBildlauf {
    double Waagrecht = 0;
    double Senkrecht = 0;
    double SichtWaagrecht = 0;
    double SichtSenkrecht = 0;
    bool RolltWaagrecht = false;
    bool RolltSenkrecht = false;

    friend bool operator==(const BarriereBildlauf& a, const BarriereBildlauf& b) {
        return Gleich(a.Waagrecht, b.Waagrecht) && Gleich(a.Senkrecht, b.Senkrecht) &&
               Gleich(a.SichtWaagrecht, b.SichtWaagrecht) && Gleich(a.SichtSenkrecht, b.SichtSenkrecht) &&
               a.RolltWaagrecht == b.RolltWaagrecht && a.RolltSenkrecht == b.RolltSenkrecht;
    }
};

}  // namespace orvane::ui
