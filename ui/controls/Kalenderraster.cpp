#include "ui/controls/Kalenderraster.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/KalendergitterPeer.h"

namespace orvane::ui {

Kalenderraster::Kalenderraster() { AutomationDaten().SetzeRolle(AutomationRolle::Tabelle); }

std::shared_ptr<AutomationPeer> Kalenderraster::OnCreateAutomationPeer() { return std::make_shared<KalendergitterPeer>(this, this); }

}  // namespace orvane::ui
