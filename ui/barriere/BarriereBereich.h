#pragma once

#include "plattform/Datensatz.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui {

// A range value as a snapshot holds it.
struct BarriereBereich {
    double Wert = 0;
    double Minimum = 0;
    double Maximum = 0;
    double KleinerSchritt = 0;
    double GrosserSchritt = 0;
    bool NurLesen = false;

    ORVANE_DATENSATZ(BarriereBereich, Wert, Minimum, Maximum, KleinerSchritt, GrosserSchritt, NurLesen)
};

}  // namespace orvane::ui
