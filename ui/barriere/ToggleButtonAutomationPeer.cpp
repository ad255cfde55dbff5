#include "ui/barriere/ToggleButtonAutomationPeer.h"

#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ToggleButton.h"

namespace orvane::ui {

ToggleButtonAutomationPeer::ToggleButtonAutomationPeer(ToggleButton* owner) : ButtonBaseAutomationPeer(owner) {}

ToggleButton& ToggleButtonAutomationPeer::Schalter() const { return static_cast<ToggleButton&>(*Owner()); }

void* ToggleButtonAutomationPeer::GetPattern(PatternInterface id) {
    if (id == PatternInterface::Invoke) return nullptr;
    if (id == PatternInterface::Toggle) return static_cast<IToggleProvider*>(this);
    return UIElementAutomationPeer::GetPattern(id);
}

ToggleState ToggleButtonAutomationPeer::ToggleState() const {
    const auto wert = Schalter().IsChecked();
    if (!wert) return ui::ToggleState::Indeterminate;
    return *wert ? ui::ToggleState::On : ui::ToggleState::Off;
}

void ToggleButtonAutomationPeer::Toggle() {
    ElementNotEnabledException::WennInaktiv(Owner(), "Umschalten");
    auto& s = Schalter();
    // Classes derived further may give OnToggle a meaning of their own; they are only switched on.
    const auto* typ = &s.TypVon();
    if (typ == &ToggleButton::Klasse() || typ == &CheckBox::Klasse()) s.OnToggle();
    else s.SetzeIsChecked(true);
}

}  // namespace orvane::ui
