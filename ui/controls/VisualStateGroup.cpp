/*
 * Ranks the declared transitions for a pair of state names and swaps the current state, telling
 * the listener afterwards.
 */
#include "ui/controls/VisualStateGroup.h"

namespace orvane::ui {

const VisualTransition* VisualStateGroup::FindeUebergang(const std::string& von, const std::string& nach) const {
    const VisualTransition* bester = nullptr;
    int rang = 0;
    for (const auto& e : Uebergaenge) {
        if ((!e.Von.empty() && e.Von != von) || (!e.Nach.empty() && e.Nach != nach)) continue;
        // Any pair scores 1, source alone 2, target alone 3, both 4; on a tie the earlier entry
        // stays.
        const int r = 1 + (e.Von.empty() ? 0 : 1) + (e.Nach.empty() ? 0 : 2);
        if (r > rang) {
            rang = r;
            bester = &e.Uebergang;
        }
    }
    return bester;
}

// `neu` must not be null when a listener is set.
void VisualStateGroup::Wechsle(std::shared_ptr<VisualState> neu, Control& control) {
    auto alt = std::move(aktuell_);
    aktuell_ = std::move(neu);
    if (Gewechselt) Gewechselt(alt.get(), *aktuell_, control);
}

}  // namespace orvane::ui
