#pragma once

// The row of a tool bar: items side by side; when they do not fit, buttons and separators from
// the end move into the overflow (hidden, `ToolBar.IsOverflowItem` set) until the rest fits.
// Items marked `Always` are always in the overflow, items marked `Never` and every other kind of
// element never. The row runs left to right whatever the tool bar's orientation.

#include "ui/elemente/Panel.h"

namespace orvane::ui {

class ToolBarPanel : public Panel {
    ORVANE_UI_TYP(ToolBarPanel, Panel)

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;
};

}  // namespace orvane::ui
