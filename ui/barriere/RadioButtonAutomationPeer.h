#pragma once

// The peer of a radio button: it is chosen, never toggled, added to or taken out of a selection.

#include "ui/barriere/ToggleButtonAutomationPeer.h"

namespace orvane::ui {

class RadioButton;

class RadioButtonAutomationPeer : public ToggleButtonAutomationPeer, public ISelectionItemProvider {
public:
    explicit RadioButtonAutomationPeer(RadioButton* owner);
    void* GetPattern(PatternInterface id) override;
    bool IsSelected() const override;
    void Select() override;
    void AddToSelection() override;
    void RemoveFromSelection() override;
    UIElement* SelectionContainer() const override { return nullptr; }
};

}  // namespace orvane::ui
