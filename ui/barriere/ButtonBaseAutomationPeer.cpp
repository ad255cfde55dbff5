/*
 * Offers a button's click as the Invoke pattern and leaves other patterns to the base peer.
 */
#include "ui/barriere/ButtonBaseAutomationPeer.h"

#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/controls/ButtonBase.h"

namespace orvane::ui {

ButtonBaseAutomationPeer::ButtonBaseAutomationPeer(ButtonBase* owner) : UIElementAutomationPeer(owner) {}

ButtonBase& ButtonBaseAutomationPeer::Knopf() const { return static_cast<ButtonBase&>(*Owner()); }

void* ButtonBaseAutomationPeer::GetPattern(PatternInterface id) {
    if (id == PatternInterface::Invoke) return static_cast<IInvokeProvider*>(this);
    return UIElementAutomationPeer::GetPattern(id);
}

void ButtonBaseAutomationPeer::Invoke() {
    // A disabled button ends in an exception here, so OnClick is not reached.
    ElementNotEnabledException::WennInaktiv(Owner(), "Auslösen");
    Knopf().OnClick();
}

}  // namespace orvane::ui
