#pragma once

// The container of one month's weekday heads and day rows; automation sees it as a table.

#include "ui/controls/IKalendertabelle.h"
#include "ui/elemente/StackPanel.h"

namespace orvane::ui {

class Calendar;

class Kalendergitter : public StackPanel, public IKalendertabelle {
    ORVANE_UI_TYP(Kalendergitter, StackPanel)

public:
    Kalendergitter();

    void Binde(Calendar* kalender, int monat) {
        kalender_ = kalender;
        monat_ = monat;
    }
    Calendar* Kalender() const override { return kalender_; }
    int Monatsindex() const { return monat_; }
    int Zeilenzahl() const override { return 6; }
    int Spaltenzahl() const override { return 7; }
    int Tabellenmonat() const override { return monat_; }

    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
    Calendar* kalender_ = nullptr;
    int monat_ = 0;
};

}  // namespace orvane::ui
