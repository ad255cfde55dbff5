#include "ui/barriere/KalendergitterPeer.h"

#include "ui/controls/Calendar.h"
#include "ui/controls/IKalendertabelle.h"

namespace orvane::ui {

KalendergitterPeer::KalendergitterPeer(UIElement* owner, const IKalendertabelle* tabelle)
    : UIElementAutomationPeer(owner), tabelle_(tabelle) {}

AutomationRolle KalendergitterPeer::GetRolle() const { return AutomationRolle::Tabelle; }

std::string KalendergitterPeer::GetName() const {
    const Calendar* kalender = tabelle_->Kalender();
    const int monat = tabelle_->Tabellenmonat();
    if (kalender != nullptr && monat >= 0 && kalender->Anzahl() > 1) return kalender->Monatstitel(monat);
    return UIElementAutomationPeer::GetName();
}

void* KalendergitterPeer::GetPattern(PatternInterface id) {
    switch (id) {
        case PatternInterface::Grid: return static_cast<IGridProvider*>(this);
        case PatternInterface::Table: return static_cast<ITableProvider*>(this);
        default: return UIElementAutomationPeer::GetPattern(id);
    }
}

int KalendergitterPeer::RowCount() const { return tabelle_->Zeilenzahl(); }
int KalendergitterPeer::ColumnCount() const { return tabelle_->Spaltenzahl(); }

}  // namespace orvane::ui
