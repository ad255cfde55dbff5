#pragma once

// The second and later months of a calendar that shows several: a control whose template gives
// the month's header and day grid parts, which the calendar then fills.

#include <memory>

#include "ui/controls/Control.h"

namespace orvane::ui {

class Calendar;

class Kalendermonat : public Control {
    ORVANE_UI_TYP(Kalendermonat, Control)

public:
    Kalendermonat();

    void Binde(Calendar* kalender, int monat) {
        kalender_ = kalender;
        monat_ = monat;
    }
    Calendar* Kalender() const { return kalender_; }
    int Monatsindex() const { return monat_; }

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    void OnApplyTemplate() override;

private:
    Calendar* kalender_ = nullptr;
    int monat_ = 0;
};

}  // namespace orvane::ui
