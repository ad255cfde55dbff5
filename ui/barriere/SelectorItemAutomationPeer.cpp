/*
 * Finds the item's list anew for each request and lets it decide on index, size and selection.
 * Reading without a list gives neutral answers, while changing the selection throws. Each change
 * first checks that the item is enabled, then that it has a list.
 */
#include "ui/barriere/SelectorItemAutomationPeer.h"

#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/barriere/SelectorAutomationPeer.h"
#include "ui/controls/ListBoxItem.h"
#include "ui/controls/Selector.h"

namespace orvane::ui {

SelectorItemAutomationPeer::SelectorItemAutomationPeer(ListBoxItem* owner) : UIElementAutomationPeer(owner) {}

Selector* SelectorItemAutomationPeer::Liste() const {
    // The cast also yields null when the owning items control is not a selector.
    return dynamic_cast<Selector*>(ItemsControl::ItemsControlFromItemContainer(Owner()));
}

Selector& SelectorItemAutomationPeer::PruefeListe() const {
    Selector* liste = Liste();
    if (liste == nullptr) throw plattform::UngueltigeOperation("Der Eintrag gehört zu keiner Liste.");
    return *liste;
}

int SelectorItemAutomationPeer::Row() const {
    const Selector* liste = Liste();
    // -1 stands for no list.
    return liste != nullptr ? liste->Generator().IndexFromContainer(Owner()) : -1;
}

UIElement* SelectorItemAutomationPeer::ContainingGrid() const { return Liste(); }
UIElement* SelectorItemAutomationPeer::SelectionContainer() const { return Liste(); }

// Positions count from 1, so row 0 becomes position 1. An item the generator does not know has row
// -1 and thus position 0, the same answer as without a list.
int SelectorItemAutomationPeer::GetPositionInSet() const { return Liste() != nullptr ? Row() + 1 : 0; }

int SelectorItemAutomationPeer::GetSizeOfSet() const {
    const Selector* liste = Liste();
    return liste != nullptr ? liste->Items().Count() : 0;
}

void* SelectorItemAutomationPeer::GetPattern(PatternInterface id) {
    switch (id) {
        case PatternInterface::GridItem: return static_cast<IGridItemProvider*>(this);
        case PatternInterface::SelectionItem: return static_cast<ISelectionItemProvider*>(this);
        case PatternInterface::ScrollItem: return static_cast<IScrollItemProvider*>(this);
        default: return UIElementAutomationPeer::GetPattern(id);
    }
}

bool SelectorItemAutomationPeer::IsSelected() const { return Selector::GetIsSelected(Owner()); }

void SelectorItemAutomationPeer::Select() {
    ElementNotEnabledException::WennInaktiv(Owner(), "Wählen");
    // Replaces the whole selection through the list, unlike AddToSelection, which sets this item's
    // own flag.
    PruefeListe().WaehleNur(Owner());
}

void SelectorItemAutomationPeer::AddToSelection() {
    ElementNotEnabledException::WennInaktiv(Owner(), "Zur Auswahl hinzufügen");
    auto& liste = PruefeListe();
    // An item already selected skips the test for multiple selection, so repeating the request on
    // a single-selection list does not throw.
    if (Selector::GetIsSelected(Owner())) {
        Selector::SetIsSelected(Owner(), true);
        return;
    }
    auto& modell = liste.Modell();
    modell.Pruefe();
    modell.Verdichte();
    // The first selected item is accepted in every mode. The count is read after the two calls
    // above, so the decision rests on the model as they leave it.
    if (modell.Anzahl() == 0) {
        Selector::SetIsSelected(Owner(), true);
        return;
    }
    // Asks the list's peer instead of the model's mode, so a peer class that overrides
    // CanSelectMultiple has the say. No peer, or one of another type, leads to the refusal below.
    const auto* peer = dynamic_cast<SelectorAutomationPeer*>(UIElementAutomationPeer::CreatePeerForElement(&liste));
    if (peer != nullptr && peer->CanSelectMultiple()) {
        Selector::SetIsSelected(Owner(), true);
        return;
    }
    throw plattform::UngueltigeOperation("Die Liste erlaubt nur eine Auswahl.");
}

void SelectorItemAutomationPeer::RemoveFromSelection() {
    ElementNotEnabledException::WennInaktiv(Owner(), "Aus der Auswahl entfernen");
    // Called only for its exception; the returned list is not needed.
    PruefeListe();
    Selector::SetIsSelected(Owner(), false);
}

void SelectorItemAutomationPeer::ScrollIntoView() {
    Selector* liste = Liste();
    const int zeile = Row();
    // An item without a list or a known row is ignored silently, in contrast to the selection
    // methods.
    if (liste != nullptr && zeile >= 0) liste->BringIndexIntoView(zeile);
}

}  // namespace orvane::ui
