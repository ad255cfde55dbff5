#include "ui/barriere/Listenhilfe.h"

#include "ui/barriere/ScrollViewerAutomationPeer.h"
#include "ui/barriere/UIElementAutomationPeer.h"
#include "ui/controls/ItemsControl.h"
#include "ui/elemente/Panel.h"
#include "ui/elemente/ScrollViewer.h"

namespace orvane::ui {

std::string Listenhilfe::Kopfname(const Inhalt& kopf) {
    if (const auto* text = kopf.AlsText()) return *text;
    if (const auto& element = kopf.Element()) return UIElementAutomationPeer::CreatePeerForElement(element.get())->GetName();
    return {};
}

IScrollProvider* Listenhilfe::Bildlauf(ItemsControl& liste) {
    Panel* panel = liste.Host();
    if (panel == nullptr) return nullptr;
    Visual* eltern = panel->VisualParent();
    if (eltern == nullptr || &eltern->TypVon() != &ScrollViewer::Klasse()) return nullptr;
    auto* peer = UIElementAutomationPeer::CreatePeerForElement(static_cast<ScrollViewer*>(eltern));
    void* muster = peer->GetPattern(PatternInterface::Scroll);
    if (muster == nullptr) return nullptr;
    auto* bildlauf = dynamic_cast<ScrollViewerAutomationPeer*>(peer);
    return bildlauf != nullptr ? static_cast<IScrollProvider*>(bildlauf) : nullptr;
}

}  // namespace orvane::ui
