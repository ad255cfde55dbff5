/*
 * Answers selection and grid queries from the list's current state. The row count covers all
 * items, while the reported selection covers only those that have a container in the items panel,
 * so the two need not agree for a partly realised list.
 */
#include "ui/barriere/SelectorAutomationPeer.h"

#include "ui/barriere/Listenhilfe.h"
#include "ui/controls/Selector.h"
#include "ui/elemente/Panel.h"

namespace orvane::ui {

SelectorAutomationPeer::SelectorAutomationPeer(Selector* owner) : UIElementAutomationPeer(owner) {}

Selector& SelectorAutomationPeer::Liste() const { return static_cast<Selector&>(*Owner()); }

// The selection model carries the mode every selector class sets from its own property.
bool SelectorAutomationPeer::CanSelectMultiple() const { return Liste().Modell().Modus() != SelectionMode::Single; }

AutomationZustand SelectorAutomationPeer::GetZustand() const {
    const auto z = UIElementAutomationPeer::GetZustand();
    return CanSelectMultiple() ? z | AutomationZustand::Mehrfachauswahl : z;
}

void* SelectorAutomationPeer::GetPattern(PatternInterface id) {
    switch (id) {
        case PatternInterface::Selection: return static_cast<ISelectionProvider*>(this);
        case PatternInterface::Grid: return static_cast<IGridProvider*>(this);
        // This pattern comes from another object, not from this peer.
        case PatternInterface::Scroll: return Listenhilfe::Bildlauf(Liste());
        default: return UIElementAutomationPeer::GetPattern(id);
    }
}

int SelectorAutomationPeer::RowCount() const { return Liste().Items().Count(); }

std::vector<UIElement*> SelectorAutomationPeer::GetSelection() const {
    std::vector<UIElement*> auswahl;
    auto& liste = Liste();
    Panel* panel = liste.Host();
    // Without an items panel there are no containers to report, so the result is empty even if the
    // model holds a selection.
    if (panel == nullptr) return auswahl;
    auto& kinder = panel->Children();
    for (int i = 0, n = kinder.Count(); i < n; ++i) {
        UIElement* c = kinder.Item(i);
        // The generator must know the child as a container; a selected child without an index is
        // left out. The result follows the order of the panel's children.
        if (c != nullptr && Selector::GetIsSelected(c) && liste.Generator().IndexFromContainer(c) >= 0) auswahl.push_back(c);
    }
    return auswahl;
}

}  // namespace orvane::ui
