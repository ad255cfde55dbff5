#pragma once

// The peer of a date field: its value is the text the field shows, set as if typed; it expands
// and collapses by opening and closing the field's drop-down calendar.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class DatePicker;

class DatePickerAutomationPeer : public UIElementAutomationPeer, public IValueProvider, public IExpandCollapseProvider {
public:
    explicit DatePickerAutomationPeer(DatePicker* owner);
    AutomationZustand GetZustand() const override;
    void* GetPattern(PatternInterface id) override;
    std::string Value() const override;
    bool IsReadOnly() const override;
    void SetValue(const std::string& wert) override;
    ui::ExpandCollapseState ExpandCollapseState() const override;
    void Expand() override;
    void Collapse() override;

private:
    DatePicker& Feld() const;
};

}  // namespace orvane::ui
