#pragma once

// The peer of a toggle button or check box: it toggles and offers no invoke pattern.

#include "ui/barriere/ButtonBaseAutomationPeer.h"

namespace orvane::ui {

class ToggleButton;

class ToggleButtonAutomationPeer : public ButtonBaseAutomationPeer, public IToggleProvider {
public:
    explicit ToggleButtonAutomationPeer(ToggleButton* owner);
    void* GetPattern(PatternInterface id) override;
    ui::ToggleState ToggleState() const override;
    void Toggle() override;

protected:
    ToggleButton& Schalter() const;
};

}  // namespace orvane::ui
