#include "ui/controls/Kalenderzeile.h"

#include "ui/barriere/AutomationDaten.h"

namespace orvane::ui {

Kalenderzeile::Kalenderzeile(int reihe) : reihe_(reihe) {
    SetValue(RowsProperty(), 1);
    AutomationDaten().SetzeRolle(AutomationRolle::Tabellenzeile);
}

}  // namespace orvane::ui
