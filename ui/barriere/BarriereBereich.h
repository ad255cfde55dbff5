#pragma once

#include "ui/barriere/Gleich.h"

namespace orvane::ui {

// A range value as a snapshot holds it.
struct BarriereBereich {
    double Wert = 0;
    double Minimum = 0;
    double Maximum = 0;
    double KleinerSchritt = 0;
    double GrosserSchritt = 0;
    bool NurLesen = false;

    friend bool operator==(const BarriereBereich& a, const BarriereBereich& b) {
        return Gleich(a.Wert, b.Wert) && Gleich(a.Minimum, b.Minimum) && Gleich(a.Maximum, b.Maximum) &&
               Gleich(a.KleinerSchritt, b.KleinerSchritt) && Gleich(a.GrosserSchritt, b.GrosserSchritt) &&
               a.NurLesen == b.NurLesen;
    }
};

}  // namespace orvane::ui
