#pragma once

// The peer of a calendar's month cell (year view) or year cell (decade view): a table cell of the
// 4 × 3 grid, selected while it holds selected days.

#include "ui/barriere/ButtonBaseAutomationPeer.h"

namespace orvane::ui {

class CalendarButton;

class CalendarButtonAutomationPeer : public ButtonBaseAutomationPeer, public IGridItemProvider, public ITableItemProvider {
public:
    explicit CalendarButtonAutomationPeer(CalendarButton* owner);
    AutomationRolle GetRolle() const override;
    std::string GetName() const override;
    AutomationZustand GetZustand() const override;
    int GetPositionInSet() const override;
    int GetSizeOfSet() const override;
    void* GetPattern(PatternInterface id) override;

    int Row() const override;
    int Column() const override;
    UIElement* ContainingGrid() const override;

private:
    const CalendarButton& Zelle() const;
};

}  // namespace orvane::ui
