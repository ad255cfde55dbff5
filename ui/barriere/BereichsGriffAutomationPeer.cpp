/*
 * Presents one thumb of a range slider as a slider of its own. The thumb itself only says which
 * end it is; values, limits, step sizes and the enabled state are read from the slider on each
 * call, so the peer holds no copy that could go stale. A write passes the enabled check, then the
 * range check, and only then moves the matching end.
 */
#include "ui/barriere/BereichsGriffAutomationPeer.h"

#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/barriere/RangeBaseAutomationPeer.h"
#include "ui/controls/BereichsGriff.h"
#include "ui/controls/RangeSlider.h"
#include "ui/kern/Standardtexte.h"

namespace orvane::ui {

BereichsGriffAutomationPeer::BereichsGriffAutomationPeer(BereichsGriff* owner) : UIElementAutomationPeer(owner) {}

BereichsGriff& BereichsGriffAutomationPeer::Griff() const { return static_cast<BereichsGriff&>(*Owner()); }
RangeSlider& BereichsGriffAutomationPeer::Regler() const { return *Griff().Regler(); }

std::string BereichsGriffAutomationPeer::GetName() const {
    std::string name = UIElementAutomationPeer::GetName();
    if (!name.empty()) return name;
    // The thumb's own name wins. Otherwise the text for its end is used, with the slider's name in
    // front if it has one: a slider named "Preis" gives "Preis, " plus that text.
    const std::string griff = Standardtexte::Text(Griff().Unten() ? Standardtext::Untergrenze : Standardtext::Obergrenze);
    const std::string regler = UIElementAutomationPeer::CreatePeerForElement(&Regler())->GetName();
    return regler.empty() ? griff : regler + ", " + griff;
}

void* BereichsGriffAutomationPeer::GetPattern(PatternInterface id) {
    if (id == PatternInterface::RangeValue) return static_cast<IRangeValueProvider*>(this);
    return UIElementAutomationPeer::GetPattern(id);
}

double BereichsGriffAutomationPeer::Value() const {
    return Griff().Unten() ? Regler().LowerValue() : Regler().UpperValue();
}

// Each thumb stays on its side of the other one, kept apart by the slider's separation.
double BereichsGriffAutomationPeer::Minimum() const {
    // With a range of 0 to 100, ends at 20 and 60 and a separation of 5, the lower thumb may go
    // from 0 to 55 and the upper one from 25 to 100.
    const auto& r = Regler();
    return Griff().Unten() ? r.Minimum() : r.LowerValue() + r.MinSeparation();
}

double BereichsGriffAutomationPeer::Maximum() const {
    const auto& r = Regler();
    return Griff().Unten() ? r.UpperValue() - r.MinSeparation() : r.Maximum();
}

double BereichsGriffAutomationPeer::SmallChange() const { return Regler().GetValue(RangeSlider::SmallChangeProperty()); }
double BereichsGriffAutomationPeer::LargeChange() const { return Regler().GetValue(RangeSlider::LargeChangeProperty()); }
bool BereichsGriffAutomationPeer::IsReadOnly() const { return !Regler().IsEnabled(); }

void BereichsGriffAutomationPeer::SetValue(double wert) {
    auto& r = Regler();
    ElementNotEnabledException::WennInaktiv(&r, "Wert setzen");
    // The limits are computed afresh here, so they follow the other thumb's present position.
    RangeBaseAutomationPeer::PruefeBereich(wert, Minimum(), Maximum(), "Der Wert liegt nicht zwischen ", " und ");
    if (Griff().Unten()) r.SetzeUnten(wert);
    else r.SetzeOben(wert);
}

}  // namespace orvane::ui
