/*
 * Reads go straight to the control on each call, so nothing is cached here. A write passes the
 * enabled check, then the range check, and only then reaches the control.
 */
#include "ui/barriere/RangeBaseAutomationPeer.h"

#include <cmath>

#include "plattform/Text.h"
#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/controls/RangeBase.h"

namespace orvane::ui {

RangeBaseAutomationPeer::RangeBaseAutomationPeer(RangeBase* owner) : UIElementAutomationPeer(owner) {}

RangeBase& RangeBaseAutomationPeer::Bereich() const { return static_cast<RangeBase&>(*Owner()); }

void* RangeBaseAutomationPeer::GetPattern(PatternInterface id) {
    // The cast before the conversion to void* fixes which base subobject the pointer names; the
    // receiver must cast back to the same interface.
    if (id == PatternInterface::RangeValue) return static_cast<IRangeValueProvider*>(this);
    return UIElementAutomationPeer::GetPattern(id);
}

double RangeBaseAutomationPeer::Value() const { return Bereich().Value(); }
double RangeBaseAutomationPeer::Minimum() const { return Bereich().Minimum(); }
double RangeBaseAutomationPeer::Maximum() const { return Bereich().Maximum(); }
double RangeBaseAutomationPeer::SmallChange() const { return Bereich().SmallChange(); }
double RangeBaseAutomationPeer::LargeChange() const { return Bereich().LargeChange(); }
bool RangeBaseAutomationPeer::IsReadOnly() const { return !Owner()->IsEnabled(); }

void RangeBaseAutomationPeer::PruefeBereich(double wert, double minimum, double maximum, const std::string& vor,
                                            const std::string& zwischen) {
    // NaN fails both comparisons anyway; the finiteness test matters when a bound is itself
    // infinite. With 0 and 100, 100 passes and 100.5 throws.
    if (std::isfinite(wert) && wert >= minimum && wert <= maximum) return;
    using T = plattform::Text;
    throw plattform::BereichsFehler(vor + T::Zahl(minimum) + zwischen + T::Zahl(maximum) + ".", "value");
}

void RangeBaseAutomationPeer::SetValue(double wert) {
    ElementNotEnabledException::WennInaktiv(Owner(), "Wert setzen");
    auto& b = Bereich();
    // The limits are read at the time of the call, so a changed range applies at once.
    PruefeBereich(wert, b.Minimum(), b.Maximum());
    b.SetzeValue(wert);
}

}  // namespace orvane::ui
