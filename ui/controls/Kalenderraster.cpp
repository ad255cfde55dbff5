#include "ui/controls/Kalenderraster.h"

#include "ui/barriere/AutomationDaten.h"

namespace orvane::ui {

Kalenderraster::Kalenderraster() { AutomationDaten().SetzeRolle(AutomationRolle::Tabelle); }

}  // namespace orvane::ui
