/*
 * Presents a toggle button as a selection item that can only be switched on. Both selection
 * changes stay silent when their outcome already holds and throw otherwise.
 */
#include "ui/barriere/RadioButtonAutomationPeer.h"

#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/controls/RadioButton.h"

namespace orvane::ui {

RadioButtonAutomationPeer::RadioButtonAutomationPeer(RadioButton* owner) : ToggleButtonAutomationPeer(owner) {}

void* RadioButtonAutomationPeer::GetPattern(PatternInterface id) {
    if (id == PatternInterface::SelectionItem) return static_cast<ISelectionItemProvider*>(this);
    // Answered before the base class is asked, so toggling is refused whatever the base would
    // offer.
    if (id == PatternInterface::Toggle) return nullptr;
    return ToggleButtonAutomationPeer::GetPattern(id);
}

bool RadioButtonAutomationPeer::IsSelected() const { return Schalter().IsChecked() == true; }

void RadioButtonAutomationPeer::Select() {
    // Checked first, so a disabled button keeps its state.
    ElementNotEnabledException::WennInaktiv(Owner(), "Wählen");
    Schalter().SetzeIsChecked(true);
}

void RadioButtonAutomationPeer::AddToSelection() {
    if (IsSelected()) return;
    throw plattform::UngueltigeOperation("Ein Optionsfeld lässt sich nur wählen, nicht zur Auswahl hinzufügen.");
}

void RadioButtonAutomationPeer::RemoveFromSelection() {
    // An unselected button already meets the request, so no error is raised.
    if (!IsSelected()) return;
    throw plattform::UngueltigeOperation("Ein gewähltes Optionsfeld lässt sich nicht abwählen; ein anderes wählen.");
}

}  // namespace orvane::ui
