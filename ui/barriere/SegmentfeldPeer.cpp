/*
 * Answers the focus query with the active cell's peer, or null when the field lacks the focus or
 * its active index lies outside its cells.
 */
#include "ui/barriere/SegmentfeldPeer.h"

#include "ui/controls/Segmentfeld.h"

namespace orvane::ui {

SegmentfeldPeer::SegmentfeldPeer(Segmentfeld* owner) : UIElementAutomationPeer(owner) {}

AutomationPeer* SegmentfeldPeer::GetFokusNachfahre() const {
    auto& feld = static_cast<Segmentfeld&>(*Owner());
    if (!feld.HatFokus || feld.Aktiv() < 0 || feld.Aktiv() >= feld.Zellzahl()) return nullptr;
    return CreatePeerForElement(feld.Zellen()[static_cast<std::size_t>(feld.Aktiv())].get());
}

}  // namespace orvane::ui
