#include "ui/barriere/TabItemAutomationPeer.h"

#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/controls/Selector.h"
#include "ui/controls/TabItem.h"

namespace orvane::ui {

TabItemAutomationPeer::TabItemAutomationPeer(TabItem* owner) : UIElementAutomationPeer(owner) {}

TabItem& TabItemAutomationPeer::Reiter() const { return static_cast<TabItem&>(*Owner()); }

AutomationZustand TabItemAutomationPeer::GetZustand() const {
    auto z = static_cast<std::uint16_t>(UIElementAutomationPeer::GetZustand()) &
             ~static_cast<std::uint16_t>(AutomationZustand::Ausgewaehlt);
    if (IsSelected()) z |= static_cast<std::uint16_t>(AutomationZustand::Ausgewaehlt);
    return static_cast<AutomationZustand>(z);
}

void* TabItemAutomationPeer::GetPattern(PatternInterface id) {
    if (id == PatternInterface::SelectionItem) return static_cast<ISelectionItemProvider*>(this);
    return UIElementAutomationPeer::GetPattern(id);
}

bool TabItemAutomationPeer::IsSelected() const { return Selector::GetIsSelected(Owner()); }

void TabItemAutomationPeer::Select() {
    ElementNotEnabledException::WennInaktiv(Owner(), "Wählen");
    if (auto* leiste = dynamic_cast<Selector*>(Reiter().Leiste())) {
        leiste->WaehleNur(Owner());
        return;
    }
    Selector::SetIsSelected(Owner(), true);
}

void TabItemAutomationPeer::AddToSelection() {
    if (IsSelected()) return;
    throw plattform::UngueltigeOperation("Eine Registerkarte lässt sich nur wählen, nicht zur Auswahl hinzufügen.");
}

void TabItemAutomationPeer::RemoveFromSelection() {
    if (!IsSelected()) return;
    throw plattform::UngueltigeOperation("Eine gewählte Registerkarte lässt sich nicht abwählen; eine andere wählen.");
}

UIElement* TabItemAutomationPeer::SelectionContainer() const { return Reiter().Leiste(); }

}  // namespace orvane::ui
