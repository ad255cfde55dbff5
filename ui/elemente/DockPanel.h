#pragma once

#include "ui/elemente/Dock.h"
#include "ui/elemente/Panel.h"

namespace orvane::ui {

// Children docked to the edges; the last one may fill what remains.
class DockPanel : public Panel {
    ORVANE_UI_TYP(DockPanel, Panel)

public:
    bool TrefferInnen() const override { return IstGenau<DockPanel>(); }
    DockPanel();
    static const OrvanePropertyVon<ui::Dock>* DockProperty();
    static const OrvanePropertyVon<bool>* LastChildFillProperty();
    static ui::Dock GetDock(const UIElement* element);
    static void SetDock(UIElement* element, ui::Dock dock);

protected:
    Groesse MeasureOverride(double width, double height) override;
    Groesse ArrangeOverride(double width, double height) override;
};

}  // namespace orvane::ui
