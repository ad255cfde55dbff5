#pragma once

// A navigation button of a calendar: previous, next, the month's title or today. Templates use
// it for their header and today parts, so the calendar knows which kind of click it receives.

#include "ui/controls/Button.h"

namespace orvane::ui {

class Calendar;

class Kalenderknopf : public Button {
    ORVANE_UI_TYP(Kalenderknopf, Button)

public:
    enum Art : int { Zurueck = 0, Vor = 1, Titel = 2, Heute = 3 };

    void Binde(Calendar* kalender, int art, int monat) {
        kalender_ = kalender;
        art_ = art;
        monat_ = monat;
    }
    Calendar* Kalender() const { return kalender_; }
    int Knopfart() const { return art_; }
    int Monatsindex() const { return monat_; }

    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
    Calendar* kalender_ = nullptr;
    int art_ = -1;
    int monat_ = 0;
};

}  // namespace orvane::ui
