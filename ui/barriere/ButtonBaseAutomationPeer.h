#pragma once

// The peer of a push button and of every button class without a peer of its own: invoking it
// clicks the button.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class ButtonBase;

class ButtonBaseAutomationPeer : public UIElementAutomationPeer, public IInvokeProvider {
public:
    explicit ButtonBaseAutomationPeer(ButtonBase* owner);
    void* GetPattern(PatternInterface id) override;
    void Invoke() override;

protected:
    ButtonBase& Knopf() const;
};

}  // namespace orvane::ui
