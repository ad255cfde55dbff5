#pragma once

// The container of one month's weekday heads and day rows; automation sees it as a table.

#include "ui/elemente/StackPanel.h"

namespace orvane::ui {

class Calendar;

class Kalendergitter : public StackPanel {
    ORVANE_UI_TYP(Kalendergitter, StackPanel)

public:
    Kalendergitter();

    void Binde(Calendar* kalender, int monat) {
        kalender_ = kalender;
        monat_ = monat;
    }
    Calendar* Kalender() const { return kalender_; }
    int Monatsindex() const { return monat_; }

private:
    Calendar* kalender_ = nullptr;
    int monat_ = 0;
};

}  // namespace orvane::ui
