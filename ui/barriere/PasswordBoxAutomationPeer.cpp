#include "ui/barriere/PasswordBoxAutomationPeer.h"

#include "ui/barriere/TextBoxAutomationPeer.h"
#include "ui/controls/PasswordBox.h"

namespace orvane::ui {

PasswordBoxAutomationPeer::PasswordBoxAutomationPeer(PasswordBox* owner) : UIElementAutomationPeer(owner) {}

PasswordBox& PasswordBoxAutomationPeer::Box() const { return static_cast<PasswordBox&>(*Owner()); }

std::string PasswordBoxAutomationPeer::GetHelpText() const {
    return TextBoxAutomationPeer::Hilfetext(Box(), UIElementAutomationPeer::GetHelpText());
}

void* PasswordBoxAutomationPeer::GetPattern(PatternInterface id) {
    if (id == PatternInterface::Value) return static_cast<IValueProvider*>(this);
    return UIElementAutomationPeer::GetPattern(id);
}

bool PasswordBoxAutomationPeer::IsReadOnly() const { return TextBoxAutomationPeer::Schreibgeschuetzt(Box()); }

void PasswordBoxAutomationPeer::SetValue(const std::string& wert) {
    if (TextBoxAutomationPeer::PruefeSetzen(Box(), wert)) Box().SetzePassword(std::string_view(wert));
}

}  // namespace orvane::ui
