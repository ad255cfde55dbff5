/*
 * Describes a calendar to assistive technology through the selection pattern. Name, selection mode
 * and selected days are asked of the control on each call, and a name found by the base peer takes
 * precedence over the displayed period.
 */
#include "ui/barriere/CalendarAutomationPeer.h"

#include "ui/controls/Calendar.h"
#include "ui/controls/CalendarDayButton.h"

namespace orvane::ui {

CalendarAutomationPeer::CalendarAutomationPeer(Calendar* owner) : UIElementAutomationPeer(owner) {}

Calendar& CalendarAutomationPeer::Kalender() const { return static_cast<Calendar&>(*Owner()); }

std::string CalendarAutomationPeer::GetName() const {
    auto name = UIElementAutomationPeer::GetName();
    return name.empty() ? Kalender().Zeitraum() : name;
}

void* CalendarAutomationPeer::GetPattern(PatternInterface id) {
    if (id == PatternInterface::Selection) return static_cast<ISelectionProvider*>(this);
    return UIElementAutomationPeer::GetPattern(id);
}

bool CalendarAutomationPeer::CanSelectMultiple() const {
    const auto modus = Kalender().SelectionMode();
    return modus == CalendarSelectionMode::SingleRange || modus == CalendarSelectionMode::MultipleRange;
}

std::vector<UIElement*> CalendarAutomationPeer::GetSelection() const {
    std::vector<CalendarDayButton*> tage;
    Kalender().SammleAuswahl(tage);
    // The range constructor converts each day button pointer to its UIElement base; the elements
    // are not copied.
    return {tage.begin(), tage.end()};
}

}  // namespace orvane::ui
