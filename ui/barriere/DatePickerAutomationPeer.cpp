#include "ui/barriere/DatePickerAutomationPeer.h"

#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/controls/DatePicker.h"

namespace orvane::ui {

DatePickerAutomationPeer::DatePickerAutomationPeer(DatePicker* owner) : UIElementAutomationPeer(owner) {}

DatePicker& DatePickerAutomationPeer::Feld() const { return static_cast<DatePicker&>(*Owner()); }

AutomationZustand DatePickerAutomationPeer::GetZustand() const {
    auto z = static_cast<std::uint16_t>(UIElementAutomationPeer::GetZustand()) |
             static_cast<std::uint16_t>(AutomationZustand::HatPopup);
    if (Feld().IsDropDownOpen()) z |= static_cast<std::uint16_t>(AutomationZustand::Aufgeklappt);
    return static_cast<AutomationZustand>(z);
}

void* DatePickerAutomationPeer::GetPattern(PatternInterface id) {
    if (id == PatternInterface::Value) return static_cast<IValueProvider*>(this);
    if (id == PatternInterface::ExpandCollapse) return static_cast<IExpandCollapseProvider*>(this);
    return UIElementAutomationPeer::GetPattern(id);
}

std::string DatePickerAutomationPeer::Value() const { return Feld().Text(); }

bool DatePickerAutomationPeer::IsReadOnly() const { return !Owner()->IsEnabled(); }

void DatePickerAutomationPeer::SetValue(const std::string& wert) {
    ElementNotEnabledException::WennInaktiv(Owner(), "Wert setzen");
    Feld().SetValue(DatePicker::TextProperty(), std::optional<std::string>(wert));
}

ExpandCollapseState DatePickerAutomationPeer::ExpandCollapseState() const {
    return Feld().IsDropDownOpen() ? ui::ExpandCollapseState::Expanded : ui::ExpandCollapseState::Collapsed;
}

void DatePickerAutomationPeer::Expand() {
    ElementNotEnabledException::WennInaktiv(Owner(), "Aufklappen");
    Feld().SetValue(DatePicker::IsDropDownOpenProperty(), true);
}

void DatePickerAutomationPeer::Collapse() {
    ElementNotEnabledException::WennInaktiv(Owner(), "Zuklappen");
    Feld().SetValue(DatePicker::IsDropDownOpenProperty(), false);
}

}  // namespace orvane::ui
