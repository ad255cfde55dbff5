#pragma once

// The row of a status bar: items side by side at their own widths; when the row is too narrow the
// items from the end are measured narrower, down to nothing, so the first items keep their room.

#include "ui/elemente/Panel.h"

namespace orvane::ui {

class StatusBarPanel : public Panel {
    ORVANE_UI_TYP(StatusBarPanel, Panel)

public:
    // Lays the children of `reihe` out left to right at their desired widths and the full height;
    // the children `liegt` refuses get an empty rectangle. The tool bar row shares it.
    static void OrdneReihe(Panel& reihe, double height, bool (*liegt)(const UIElement*));

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;
};

}  // namespace orvane::ui
