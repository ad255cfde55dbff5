#pragma once

// The peer of a calendar's day cell: a table cell named by its long date, placed in its month's
// day grid, selected through its calendar. A blocked day cannot be selected and ignores Invoke.

#include "ui/barriere/ButtonBaseAutomationPeer.h"

namespace orvane::ui {

class CalendarDayButton;

class CalendarDayButtonAutomationPeer : public ButtonBaseAutomationPeer,
                                        public IGridItemProvider,
                                        public ISelectionItemProvider,
                                        public ITableItemProvider {
public:
    explicit CalendarDayButtonAutomationPeer(CalendarDayButton* owner);
    AutomationRolle GetRolle() const override;
    std::string GetName() const override;
    std::string GetHelpText() const override;
    AutomationZustand GetZustand() const override;
    int GetPositionInSet() const override;
    int GetSizeOfSet() const override;
    void* GetPattern(PatternInterface id) override;
    void Invoke() override;

    int Row() const override;
    int Column() const override;
    UIElement* ContainingGrid() const override;

    bool IsSelected() const override;
    void Select() override;
    void AddToSelection() override;
    void RemoveFromSelection() override;
    UIElement* SelectionContainer() const override;

private:
    CalendarDayButton& Tag() const;
    // Whether a selection action may go on; throws for a disabled button or a blocked day.
    bool DarfWaehlen(const char* aktion) const;
};

}  // namespace orvane::ui
