#include "ui/barriere/UIElementAutomationPeer.h"

#include "plattform/Fehler.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/elemente/UIElement.h"

namespace orvane::ui {

void* UIElementAutomationPeer::GetPattern(PatternInterface id) {
    const auto& daten = Owner()->AutomationDaten();
    if (!daten.Ausfuehren) return nullptr;
    AutomationAktionen noetig;
    switch (id) {
        case PatternInterface::Invoke: noetig = AutomationAktionen::Ausloesen; break;
        case PatternInterface::ExpandCollapse: noetig = AutomationAktionen::AufZuklappen; break;
        case PatternInterface::Toggle: noetig = AutomationAktionen::Umschalten; break;
        default: return nullptr;
    }
    if (!Hat(daten.Aktionen(), noetig)) return nullptr;
    if (!muster_) muster_ = std::make_unique<DatenMuster>(Owner());
    switch (id) {
        case PatternInterface::Invoke: return static_cast<IInvokeProvider*>(muster_.get());
        case PatternInterface::Toggle: return static_cast<IToggleProvider*>(muster_.get());
        default: return static_cast<IExpandCollapseProvider*>(muster_.get());
    }
}

AutomationPeer* UIElementAutomationPeer::CreatePeerForElement(UIElement* element) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    element->PruefeZugriff();
    if (const auto& p = element->GecachterPeer()) return p.get();
    std::shared_ptr<AutomationPeer> peer = element->OnCreateAutomationPeer();
    if (!peer) peer = std::make_shared<UIElementAutomationPeer>(element);
    if (peer->Owner() != element)
        throw plattform::UngueltigeOperation("OnCreateAutomationPeer hat einen Peer für ein anderes Element geliefert.");
    element->SetzeGecachtenPeer(peer);
    return peer.get();
}

void UIElementAutomationPeer::DatenMuster::fuehreAus(AutomationAktionen aktion, const char* name) {
    ElementNotEnabledException::WennInaktiv(owner_, name);
    const auto& daten = owner_->AutomationDaten();
    if (Hat(daten.Aktionen(), aktion) && daten.Ausfuehren) {
        daten.Ausfuehren(aktion);
        return;
    }
    throw plattform::UngueltigeOperation("Das Element bietet diese Aktion nicht mehr an.");
}

ToggleState UIElementAutomationPeer::DatenMuster::ToggleState() const {
    const auto z = owner_->AutomationDaten().Zustand();
    if (Hat(z, AutomationZustand::Angekreuzt)) return ui::ToggleState::On;
    if (Hat(z, AutomationZustand::Unbestimmt)) return ui::ToggleState::Indeterminate;
    return ui::ToggleState::Off;
}

ExpandCollapseState UIElementAutomationPeer::DatenMuster::ExpandCollapseState() const {
    return Hat(owner_->AutomationDaten().Zustand(), AutomationZustand::Aufgeklappt) ? ui::ExpandCollapseState::Expanded
                                                                                    : ui::ExpandCollapseState::Collapsed;
}

void UIElementAutomationPeer::DatenMuster::Invoke() { fuehreAus(AutomationAktionen::Ausloesen, "Auslösen"); }
void UIElementAutomationPeer::DatenMuster::Toggle() { fuehreAus(AutomationAktionen::Umschalten, "Umschalten"); }

void UIElementAutomationPeer::DatenMuster::Expand() {
    if (ExpandCollapseState() != ui::ExpandCollapseState::Expanded) fuehreAus(AutomationAktionen::AufZuklappen, "Aufklappen");
}

void UIElementAutomationPeer::DatenMuster::Collapse() {
    if (ExpandCollapseState() == ui::ExpandCollapseState::Expanded) fuehreAus(AutomationAktionen::AufZuklappen, "Zuklappen");
}

}  // namespace orvane::ui
