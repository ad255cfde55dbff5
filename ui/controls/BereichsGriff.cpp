#include "ui/controls/BereichsGriff.h"

#include "ui/barriere/AutomationDaten.h"

namespace orvane::ui {

BereichsGriff::BereichsGriff(RangeSlider* regler, bool unten) : regler_(regler), unten_(unten) {
    AutomationDaten().SetzeRolle(AutomationRolle::Schieberegler);
}

}  // namespace orvane::ui
