#include "ui/barriere/KalenderkopfPeer.h"

#include "ui/controls/Calendar.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/Kalenderkopf.h"

namespace orvane::ui {

KalenderkopfPeer::KalenderkopfPeer(Kalenderkopf* owner) : UIElementAutomationPeer(owner) {}

const Kalenderkopf& KalenderkopfPeer::Kopf() const { return static_cast<const Kalenderkopf&>(*Owner()); }

AutomationRolle KalenderkopfPeer::GetRolle() const { return AutomationRolle::Spaltenkopf; }

std::string KalenderkopfPeer::GetName() const {
    const Calendar* kalender = Kopf().Kalender();
    if (kalender == nullptr) return {};
    const auto format = kalender->Format();
    const auto namen = format->Wochentage();  // Sunday first
    if (namen.size() != 7) return {};
    const int tag = ((Kopf().Spalte() + kalender->FirstDayOfWeek()) % 7 + 7) % 7;
    return namen[static_cast<std::size_t>(tag)];
}

int KalenderkopfPeer::GetPositionInSet() const { return Kopf().Spalte() + 1; }
int KalenderkopfPeer::GetSizeOfSet() const { return 7; }

}  // namespace orvane::ui
