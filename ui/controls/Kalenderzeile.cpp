/*
 * Sets up a day-grid row for automation and layout.
 */
#include "ui/controls/Kalenderzeile.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/KalenderzeilePeer.h"

namespace orvane::ui {

Kalenderzeile::Kalenderzeile(int reihe) : reihe_(reihe) {
    // With one row fixed, the cells sit side by side however many there are.
    SetValue(RowsProperty(), 1);
    AutomationDaten().SetzeRolle(AutomationRolle::Tabellenzeile);
}

std::shared_ptr<AutomationPeer> Kalenderzeile::OnCreateAutomationPeer() { return std::make_shared<KalenderzeilePeer>(this); }

}  // namespace orvane::ui
