#include "ui/barriere/KalenderzeilePeer.h"

#include "ui/controls/Kalenderzeile.h"

namespace orvane::ui {

KalenderzeilePeer::KalenderzeilePeer(Kalenderzeile* owner) : UIElementAutomationPeer(owner) {}

AutomationRolle KalenderzeilePeer::GetRolle() const { return AutomationRolle::Tabellenzeile; }
int KalenderzeilePeer::GetPositionInSet() const { return static_cast<const Kalenderzeile&>(*Owner()).Reihe() + 1; }
int KalenderzeilePeer::GetSizeOfSet() const { return 6; }

}  // namespace orvane::ui
