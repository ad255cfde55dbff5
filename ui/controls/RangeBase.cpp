/*
 * Registers the range properties and keeps them consistent through property callbacks instead of
 * in the setters. A change of `Minimum` runs `GrenzenGeaendert`, a change of `Maximum` coerces
 * `Value` again, and a change of `Value` ends in `OnValueChanged`, which raises the event. The
 * validators accept finite numbers only, so the comparisons in the clamping never meet a NaN.
 */
#include "ui/controls/RangeBase.h"

#include "ui/barriere/RangeBaseAutomationPeer.h"
#include <algorithm>
#include <cmath>

namespace orvane::ui {

namespace {
bool endlich(const double& w) { return std::isfinite(w); }
bool schritt(const double& w) { return std::isfinite(w) && w >= 0; }
RangeBase& Bereich(OrvaneObject& o) { return static_cast<RangeBase&>(o); }
}  // namespace

RangeBase::RangeBase() {
    // The static initialiser runs once per process, at the first construction, and calls the
    // accessors so that the properties are registered from then on.
    static const bool einmal = [] {
        MinimumProperty();
        MaximumProperty();
        ValueProperty();
        SmallChangeProperty();
        LargeChangeProperty();
        return true;
    }();
    (void)einmal;
}

void RangeBase::Grundwerte() {
    SetValue(MaximumProperty(), MaximumProperty()->GetDefaultValue(&TypVon()), Vorrang::Theme);
    SetValue(ValueProperty(), 0.0, Vorrang::Theme);
}

const OrvanePropertyVon<double>* RangeBase::MinimumProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<RangeBase>(
        "Minimum", {.Geaendert = [](OrvaneObject& o, const double&, const double&) { Bereich(o).GrenzenGeaendert(); },
                    .Pruefung = &endlich});
    return p;
}

const OrvanePropertyVon<double>* RangeBase::MaximumProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<RangeBase>(
        "Maximum", {.Geaendert = [](OrvaneObject& o, const double&, const double&) { o.CoerceValue(ValueProperty()); },
                    .Begrenzung = [](OrvaneObject& o, const double& w) { return std::max(w, Bereich(o).Minimum()); },
                    .Pruefung = &endlich,
                    .Standardwert = 1});
    return p;
}

const OrvanePropertyVon<double>* RangeBase::ValueProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<RangeBase>(
        "Value", {.Geaendert = [](OrvaneObject& o, const double& alt, const double& neu) { Bereich(o).OnValueChanged(alt, neu); },
                  .Begrenzung = [](OrvaneObject& o, const double& w) { return Bereich(o).Begrenze(w); },
                  .Pruefung = &endlich});
    return p;
}

const OrvanePropertyVon<double>* RangeBase::SmallChangeProperty() {
    static const auto* p =
        OrvanePropertyVon<double>::Register<RangeBase>("SmallChange", {.Pruefung = &schritt, .Standardwert = 0.1});
    return p;
}

const OrvanePropertyVon<double>* RangeBase::LargeChangeProperty() {
    static const auto* p =
        OrvanePropertyVon<double>::Register<RangeBase>("LargeChange", {.Pruefung = &schritt, .Standardwert = 1});
    return p;
}

// The inner max keeps the upper bound from falling below the lower one, for which `std::clamp` is
// undefined. With `Minimum` at 10 and `Maximum` still at 5, the bounds become [10, 10] and the
// result is 10.
double RangeBase::Begrenze(double wert) const { return std::clamp(wert, Minimum(), std::max(Minimum(), Maximum())); }

void RangeBase::GrenzenGeaendert() {
    // `Maximum` goes first, so that `Value` is then clamped against the new upper bound and not
    // the old one.
    CoerceValue(MaximumProperty());
    CoerceValue(ValueProperty());
}

void RangeBase::OnValueChanged(double alt, double neu) { ValueChanged.Rufe(*this, WertGeaendertArgs{alt, neu}); }

std::shared_ptr<AutomationPeer> RangeBase::OnCreateAutomationPeer() { return std::make_shared<RangeBaseAutomationPeer>(this); }

}  // namespace orvane::ui
