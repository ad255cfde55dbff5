#pragma once

// The peer of one thumb of a two-thumb range slider: a slider of its own whose range is what the
// other thumb leaves it.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class BereichsGriff;
class RangeSlider;

class BereichsGriffAutomationPeer : public UIElementAutomationPeer, public IRangeValueProvider {
public:
    explicit BereichsGriffAutomationPeer(BereichsGriff* owner);
    AutomationRolle GetRolle() const override { return AutomationRolle::Schieberegler; }
    std::string GetName() const override;
    void* GetPattern(PatternInterface id) override;
    double Value() const override;
    double Minimum() const override;
    double Maximum() const override;
    double SmallChange() const override;
    double LargeChange() const override;
    bool IsReadOnly() const override;
    void SetValue(double wert) override;

private:
    BereichsGriff& Griff() const;
    RangeSlider& Regler() const;
};

}  // namespace orvane::ui
