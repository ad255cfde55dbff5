/*
 * Marks the month grid as a table for automation and gives it the peer class that `Kalenderraster`
 * uses too.
 */
#include "ui/controls/Kalendergitter.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/KalendergitterPeer.h"

namespace orvane::ui {

Kalendergitter::Kalendergitter() { AutomationDaten().SetzeRolle(AutomationRolle::Tabelle); }

std::shared_ptr<AutomationPeer> Kalendergitter::OnCreateAutomationPeer() { return std::make_shared<KalendergitterPeer>(this, this); }

}  // namespace orvane::ui
