#pragma once

// The templated control that holds a numeric range. `Maximum` and `Value` are coerced from the
// base values the property system keeps: raising `Minimum` above `Maximum` pushes the effective
// maximum up, lowering it again brings the base maximum back, and `Value` follows inside the
// range, announcing every effective change through `ValueChanged`. Each concrete range control's
// constructor calls `Grundwerte`, which stores the type's default maximum and value 0 at the theme
// level, so that later coercions have base values to work on (the base constructor cannot: it
// does not know the concrete type yet).

#include "ui/controls/Control.h"
#include "ui/controls/WertGeaendertArgs.h"
#include "ui/eingabe/Ereignisliste.h"

namespace orvane::ui {

class RangeBase : public Control {
    ORVANE_UI_TYP(RangeBase, Control)

public:
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;
    static const OrvanePropertyVon<double>* MinimumProperty();
    static const OrvanePropertyVon<double>* MaximumProperty();
    static const OrvanePropertyVon<double>* ValueProperty();
    static const OrvanePropertyVon<double>* SmallChangeProperty();
    static const OrvanePropertyVon<double>* LargeChangeProperty();

    double Minimum() const { return GetValue(MinimumProperty()); }
    double Maximum() const { return GetValue(MaximumProperty()); }
    double Value() const { return GetValue(ValueProperty()); }
    double SmallChange() const { return GetValue(SmallChangeProperty()); }
    double LargeChange() const { return GetValue(LargeChangeProperty()); }
    void SetzeValue(double wert) { SetValue(ValueProperty(), wert); }
    // `wert` clamped into [Minimum, Maximum].
    double Begrenze(double wert) const;

    Ereignisliste<void(RangeBase&, const WertGeaendertArgs&)> ValueChanged;

    void GrenzenGeaendert();

protected:
    RangeBase();
    void Grundwerte();
    virtual void OnValueChanged(double alt, double neu);
};

}  // namespace orvane::ui
