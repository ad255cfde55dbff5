#include "ui/barriere/KalenderknopfPeer.h"

#include "ui/controls/Calendar.h"
#include "ui/controls/Kalenderknopf.h"
#include "ui/kern/Standardtexte.h"

namespace orvane::ui {

KalenderknopfPeer::KalenderknopfPeer(Kalenderknopf* owner) : ButtonBaseAutomationPeer(owner) {}

const Kalenderknopf& KalenderknopfPeer::Navigation() const { return static_cast<const Kalenderknopf&>(*Owner()); }

std::string KalenderknopfPeer::GetName() const {
    const auto& knopf = Navigation();
    if (const Calendar* kalender = knopf.Kalender()) return kalender->KnopfName(knopf.Knopfart(), knopf.Monatsindex());
    return ButtonBaseAutomationPeer::GetName();
}

std::string KalenderknopfPeer::GetHelpText() const {
    if (Navigation().Knopfart() == Kalenderknopf::Titel) return Standardtexte::Text(Standardtext::AnsichtWechseln);
    return ButtonBaseAutomationPeer::GetHelpText();
}

}  // namespace orvane::ui
