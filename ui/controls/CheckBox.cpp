/*
 * Gives a toggle button the accessibility role of a check box.
 */
#include "ui/controls/CheckBox.h"

#include "ui/barriere/AutomationDaten.h"

namespace orvane::ui {

CheckBox::CheckBox() { AutomationDaten().SetzeRolle(AutomationRolle::Kontrollkaestchen); }

}  // namespace orvane::ui
