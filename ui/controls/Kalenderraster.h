#pragma once

// The 4 × 3 grid of a calendar's month or year buttons; automation sees it as a table.

#include "ui/controls/IKalendertabelle.h"
#include "ui/elemente/UniformGrid.h"

namespace orvane::ui {

class Calendar;

class Kalenderraster : public UniformGrid, public IKalendertabelle {
    ORVANE_UI_TYP(Kalenderraster, UniformGrid)

public:
    Kalenderraster();

    void Binde(Calendar* kalender) { kalender_ = kalender; }
    Calendar* Kalender() const override { return kalender_; }
    int Zeilenzahl() const override { return 3; }
    int Spaltenzahl() const override { return 4; }
    int Tabellenmonat() const override { return -1; }

    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
    Calendar* kalender_ = nullptr;
};

}  // namespace orvane::ui
