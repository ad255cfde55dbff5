#include "ui/barriere/MenuItemAutomationPeer.h"

#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/controls/MenuItem.h"

namespace orvane::ui {

MenuItemAutomationPeer::MenuItemAutomationPeer(MenuItem* owner) : UIElementAutomationPeer(owner) {}

MenuItem& MenuItemAutomationPeer::Eintrag() const { return static_cast<MenuItem&>(*Owner()); }

AutomationZustand MenuItemAutomationPeer::GetZustand() const {
    const auto z = UIElementAutomationPeer::GetZustand();
    return Eintrag().HasItems() ? z | AutomationZustand::HatPopup : z;
}

void* MenuItemAutomationPeer::GetPattern(PatternInterface id) {
    const auto& e = Eintrag();
    const bool untermenue = e.HasItems();
    if (id == PatternInterface::Invoke && !untermenue) return static_cast<IInvokeProvider*>(this);
    if (id == PatternInterface::ExpandCollapse && untermenue) return static_cast<IExpandCollapseProvider*>(this);
    if (id == PatternInterface::Toggle && !untermenue && e.IsCheckable()) return static_cast<IToggleProvider*>(this);
    return UIElementAutomationPeer::GetPattern(id);
}

void MenuItemAutomationPeer::Invoke() {
    ElementNotEnabledException::WennInaktiv(Owner(), "Auslösen");
    MenuItem::Betaetige(&Eintrag(), false);
}

ToggleState MenuItemAutomationPeer::ToggleState() const {
    return Eintrag().IsChecked() ? ui::ToggleState::On : ui::ToggleState::Off;
}

void MenuItemAutomationPeer::Toggle() {
    ElementNotEnabledException::WennInaktiv(Owner(), "Umschalten");
    auto& e = Eintrag();
    e.SetValue(MenuItem::IsCheckedProperty(), !e.IsChecked());
}

ExpandCollapseState MenuItemAutomationPeer::ExpandCollapseState() const {
    const auto& e = Eintrag();
    if (!e.HasItems()) return ui::ExpandCollapseState::LeafNode;
    return e.IsSubmenuOpen() ? ui::ExpandCollapseState::Expanded : ui::ExpandCollapseState::Collapsed;
}

void MenuItemAutomationPeer::Expand() {
    ElementNotEnabledException::WennInaktiv(Owner(), "Aufklappen");
    if (!Eintrag().HasItems()) throw plattform::UngueltigeOperation("Der Eintrag hat kein Untermenü.");
    MenuItem::Betaetige(&Eintrag(), true);
}

void MenuItemAutomationPeer::Collapse() {
    ElementNotEnabledException::WennInaktiv(Owner(), "Zuklappen");
    Eintrag().SetzeSubmenuOffen(false);
}

}  // namespace orvane::ui
