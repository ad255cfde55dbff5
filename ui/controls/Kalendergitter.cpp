#include "ui/controls/Kalendergitter.h"

#include "ui/barriere/AutomationDaten.h"

namespace orvane::ui {

Kalendergitter::Kalendergitter() { AutomationDaten().SetzeRolle(AutomationRolle::Tabelle); }

}  // namespace orvane::ui
