#pragma once

// The peer of a tab item: chosen like a radio button, within its tab strip when it has one.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class TabItem;

class TabItemAutomationPeer : public UIElementAutomationPeer, public ISelectionItemProvider {
public:
    explicit TabItemAutomationPeer(TabItem* owner);
    AutomationZustand GetZustand() const override;
    void* GetPattern(PatternInterface id) override;
    bool IsSelected() const override;
    void Select() override;
    void AddToSelection() override;
    void RemoveFromSelection() override;
    UIElement* SelectionContainer() const override;

private:
    TabItem& Reiter() const;
};

}  // namespace orvane::ui
