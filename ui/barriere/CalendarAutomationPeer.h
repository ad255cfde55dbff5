#pragma once

// The peer of a calendar: named by the range it shows, it offers the selected day buttons of its
// visible months as its selection.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class Calendar;

class CalendarAutomationPeer : public UIElementAutomationPeer, public ISelectionProvider {
public:
    explicit CalendarAutomationPeer(Calendar* owner);
    std::string GetName() const override;
    void* GetPattern(PatternInterface id) override;
    bool CanSelectMultiple() const override;
    std::vector<UIElement*> GetSelection() const override;

private:
    Calendar& Kalender() const;
};

}  // namespace orvane::ui
