#include "ui/barriere/ExpanderAutomationPeer.h"

#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/barriere/Listenhilfe.h"
#include "ui/controls/Expander.h"

namespace orvane::ui {

ExpanderAutomationPeer::ExpanderAutomationPeer(Expander* owner) : UIElementAutomationPeer(owner) {}

Expander& ExpanderAutomationPeer::Klappe() const { return static_cast<Expander&>(*Owner()); }

std::string ExpanderAutomationPeer::GetName() const {
    auto name = UIElementAutomationPeer::GetName();
    if (!name.empty()) return name;
    return Listenhilfe::Kopfname(Klappe().GetValue(Expander::HeaderProperty()));
}

void* ExpanderAutomationPeer::GetPattern(PatternInterface id) {
    if (id == PatternInterface::ExpandCollapse) return static_cast<IExpandCollapseProvider*>(this);
    return UIElementAutomationPeer::GetPattern(id);
}

ExpandCollapseState ExpanderAutomationPeer::ExpandCollapseState() const {
    return Klappe().IsExpanded() ? ui::ExpandCollapseState::Expanded : ui::ExpandCollapseState::Collapsed;
}

void ExpanderAutomationPeer::Expand() {
    ElementNotEnabledException::WennInaktiv(Owner(), "Aufklappen");
    Klappe().SetzeIsExpanded(true);
}

void ExpanderAutomationPeer::Collapse() {
    ElementNotEnabledException::WennInaktiv(Owner(), "Zuklappen");
    Klappe().SetzeIsExpanded(false);
}

}  // namespace orvane::ui
