/*
 * Gives each thumb the slider role for accessibility and a peer of its own, built on the thumb
 * rather than on the slider.
 */
#include "ui/controls/BereichsGriff.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/BereichsGriffAutomationPeer.h"

namespace orvane::ui {

BereichsGriff::BereichsGriff(RangeSlider* regler, bool unten) : regler_(regler), unten_(unten) {
    AutomationDaten().SetzeRolle(AutomationRolle::Schieberegler);
}

std::shared_ptr<AutomationPeer> BereichsGriff::OnCreateAutomationPeer() { return std::make_shared<BereichsGriffAutomationPeer>(this); }

}  // namespace orvane::ui
