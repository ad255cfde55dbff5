#pragma once

// Segments side by side in one row, with equal widths; each learns its place in the row.

#include "ui/elemente/Panel.h"

namespace orvane::ui {

class Segmentreihe : public Panel {
    ORVANE_UI_TYP(Segmentreihe, Panel)

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;
};

}  // namespace orvane::ui
