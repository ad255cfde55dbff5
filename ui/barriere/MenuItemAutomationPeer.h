#pragma once

// The peer of a menu item. Which patterns it offers follows the item as it is now: a leaf is
// invoked (and toggled when checkable), an item with a submenu expands and collapses.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class MenuItem;

class MenuItemAutomationPeer : public UIElementAutomationPeer,
                               public IInvokeProvider,
                               public IToggleProvider,
                               public IExpandCollapseProvider {
public:
    explicit MenuItemAutomationPeer(MenuItem* owner);
    AutomationZustand GetZustand() const override;
    void* GetPattern(PatternInterface id) override;
    void Invoke() override;
    ui::ToggleState ToggleState() const override;
    void Toggle() override;
    ui::ExpandCollapseState ExpandCollapseState() const override;
    void Expand() override;
    void Collapse() override;

private:
    MenuItem& Eintrag() const;
};

}  // namespace orvane::ui
