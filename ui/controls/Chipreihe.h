#pragma once

// Chips in wrapping lines, 8 apart and 8 between lines; a chip wider than the room gets a line of
// its own.

#include "ui/elemente/Panel.h"

namespace orvane::ui {

class Chipreihe : public Panel {
    ORVANE_UI_TYP(Chipreihe, Panel)

public:
    static constexpr double Abstand = 8;

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;
};

}  // namespace orvane::ui
