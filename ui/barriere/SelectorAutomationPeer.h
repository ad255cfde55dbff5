#pragma once

// The peer of a list that selects: list boxes, combo boxes, chip groups and segmented controls.
// It reports the selection of the realised containers and is a grid of one column; scrolling
// goes to the scroll viewer around its items panel.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class Selector;

class SelectorAutomationPeer : public UIElementAutomationPeer, public ISelectionProvider, public IGridProvider {
public:
    explicit SelectorAutomationPeer(Selector* owner);
    AutomationZustand GetZustand() const override;
    void* GetPattern(PatternInterface id) override;
    bool CanSelectMultiple() const override;
    std::vector<UIElement*> GetSelection() const override;
    int RowCount() const override;
    int ColumnCount() const override { return 1; }

private:
    Selector& Liste() const;
};

}  // namespace orvane::ui
