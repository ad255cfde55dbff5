#include "ui/barriere/ToggleButtonAutomationPeer.h"

#include "ui/barriere/ElementNotEnabledException.h"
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
    // The class's own step, as a click takes it: a switch also turns off again, and a chip keeps
    // its rules (not checkable, the last one a group requires).
    Schalter().OnToggle();
}

}  // namespace orvane::ui
